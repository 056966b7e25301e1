#include "Platform/Files/PrivatePlaces.hpp"

#include <array>

namespace ostrin::platform {

std::span<const std::string_view> privateHomePlaces() {
  static constexpr std::array<std::string_view, 25> places{
      // keys, certificates and display session keys
      ".pki", ".Xauthority", ".ICEauthority",
      // password stores and keyrings
      ".password-store", ".gnome2/keyrings", ".git-credentials", ".pgpass",
      // browser and mail profiles, also those of sandboxed (Flatpak, Snap) apps
      ".mozilla", ".thunderbird", ".evolution", ".claws-mail", "Maildir", ".var/app", "snap",
      // shell and tool histories
      ".bash_history", ".zsh_history", ".histfile", ".sh_history", ".python_history", ".lesshst", ".node_repl_history",
      ".psql_history", ".mysql_history", ".sqlite_history", ".viminfo"};
  return places;
}

}  // namespace ostrin::platform
