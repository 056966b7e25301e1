#pragma once
// The card through which the person approves or declines a step: what is
// about to happen, whether it can be undone, why it asks, where anything
// would be sent and the items it would touch. Made from an approval request;
// the card decides nothing, but it holds back the confirm button of a removal
// until every item has been seen, and takes Return only for a step that is
// safe to confirm with one key.

#include "OstrinSpec/Network/Outbound.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/Change.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct QuestionCard {
  // One thing the step would touch: a file, folder or application shown as
  // a tile, or an item of another domain shown as a row of text.
  struct Item {
    std::string id;
    std::string symbol;
    std::optional<std::string> path;
    std::string name;
    std::string detail;
    std::string title;
    std::optional<std::string> caption;
    bool isApp = false;
    std::optional<std::uint64_t> bytes;
    bool isRow = false;
    bool isFolder = false;

    // The item of one change; every text in it has its direction marks
    // replaced so a name cannot disguise itself.
    static Item of(const Change& change);

    bool operator==(const Item&) const = default;
  };

  // How the items show when there are any.
  enum class Picture { app, folder, file, symbol };
  static Picture picture(const Item& item);

  std::string symbol;
  std::string title;
  std::string detail;
  std::optional<std::string> reason;
  std::optional<std::string> appBundleID;
  std::vector<Item> items;
  int limit = 0;
  int moreCount = 0;
  std::optional<std::string> payload;
  std::vector<Outbound> outbound;
  std::optional<std::string> whoSeesAddress;
  std::string confirm;
  std::string cancel;
  bool isDestructive = false;
  bool removes = true;
  bool inset = false;
  bool mails = false;

  static constexpr int defaultLimit = 6;

  // The card of an approval request; limit 0 lists no items.
  static QuestionCard of(const ApprovalRequest& request, std::optional<std::string> symbol,
                         std::optional<std::string> detail, std::optional<std::string> appBundleID, int limit,
                         bool inset);
  // The symbol of one change: its kind's, or its domain item's.
  static std::string changeSymbol(const Change& change);

  // Items that exist but are not listed: those beyond the limit and the
  // ones never handed over.
  int hiddenCount() const;
  // The destinations shown: the request's, or the payload as one.
  std::vector<Outbound> shownOutbound() const;

  // What the buttons are while all items are, or are not, listed.
  struct Buttons {
    int hidden = 0;
    // The confirm button waits until every item has been seen.
    bool gated = false;
    // Return confirms: nothing is hidden, nothing is destructive, no reason
    // is given.
    bool confirmTakesReturn = false;
    // "Show all 12 to check them first" beside a gated button.
    std::string gateNote;
  };
  Buttons buttons(bool showsAll) const;

  // The items section: which items show, whether as tiles, and its footer.
  struct Section {
    std::vector<Item> visible;
    bool tiles = false;
    bool captionShown = false;
    // "Show all 12" or "Show fewer"; empty when every item fits.
    std::string toggle;
    // "And 3 more" when items were never handed over.
    std::string more;
    bool footerShown = false;
    // The grid scrolls within a bounded height when very many tiles show.
    bool scrolls = false;
  };
  Section section(bool showsAll) const;
  // The line under the items: the pointed item's name, the one item's name,
  // or the count with the total size.
  std::string caption(const std::optional<std::string>& pointed) const;
};

// The item count text of the caption: "1 item", "3 items".
std::string itemCountText(std::int64_t count);

}  // namespace ostrin
