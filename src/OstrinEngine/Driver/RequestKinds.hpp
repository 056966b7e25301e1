#pragma once
// Kinds of request told apart by their words alone, before any model is
// asked: how-to questions, writing and short creative pieces, commands to the
// Mac, questions about its condition, questions for the web, questions about
// storage, requests that point at the person's files, removals, a file named
// by itself, and storage requests about another device. Routing asks most of
// them; conversation and the advice and file readers ask a few. Every test is
// a pure function of its inputs and never fails.

#include "OstrinEngine/Driver/RequestReaders.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Scope;
}

namespace ostrin::engine {

// A command to change something on the Mac ("please mute the sound"), not a
// request to write something about it.
bool isMacCommand(std::string_view request);
// A request for help getting ready for something that names no file or note.
bool isPreparationHelp(std::string_view request);
bool isHowToQuestion(std::string_view request);
// A request to write a message, letter, poem and the like that names no file or place to save it.
bool isWritingRequest(std::string_view request);
// A short request for a poem, story, toast or the like, naming no file.
bool isShortCreativePiece(std::string_view request);

// A file name whose leading words begin the request.
struct FileNameHead {
  // The name's words, its extension dropped.
  std::vector<std::string> words;
  // How many of its leading words begin the request.
  std::size_t count = 0;

  bool operator==(const FileNameHead&) const = default;
};

// For each name whose head (its first words up to the first short or numeric
// word, at most three, at least two) begins the request's words, in name order.
std::vector<FileNameHead> fileNameHeads(const std::vector<std::string>& words,
                                        const std::vector<std::string>& fileNames);
// The text (one to six words) is one of the file names, or begins with one's
// head and goes on with its words or words for files.
bool isFileName(std::string_view text, const std::vector<std::string>& fileNames);
// The first of the names whose words, its extension dropped, are exactly the
// text's words; none when no name is.
std::optional<std::string> exactFileName(std::string_view text, const std::vector<std::string>& fileNames);
// True for a removal, false for moving or organising, none when the request
// is no file change or does not say.
std::optional<bool> removalReading(std::string_view request);
// The request asks something rather than telling the agent to act.
bool isQuestionLike(std::string_view request);
// A question about the Mac's condition: why it is slow, hot or busy.
bool isMacDiagnosis(std::string_view request, const RequestReaders& readers);
// A removal of one of the scope's root folders or its contents, as opposed to
// its caches or logs and to the phrases given (the storage tools' subjects).
bool clearsRootFolder(std::string_view request, const Scope& scope, const std::vector<std::string>& phrases);
// The request points at the person's own files: in a root folder, by a file
// name, or by "my" and a word for files.
bool pointsAtFiles(std::string_view request, const Scope& scope, const std::vector<std::string>& fileNames);
// A question that the open web or an encyclopedia answers, not about the
// person, the Mac or anything current.
bool isWebQuestion(std::string_view request, const RequestReaders& readers);
// A question about how the disk's space is used, or a request to free it.
bool isStorageQuestion(std::string_view request, const RequestReaders& readers);
bool namesEverything(std::string_view request);
// "my" followed within three words by a kind of file ("my old photos").
bool namesMyFileKind(std::string_view request);
// A storage request whose subject is a phone, tablet, camera, memory card or
// cloud account rather than this Mac.
bool isOtherDeviceStorage(std::string_view request);

// The stems of removal ("delet*", "get rid", "aside"), matched as phrases.
const std::vector<std::string>& removalStems();
// Words of a request for advice ("best", "how do i", "worth it"), matched as phrases.
const std::vector<std::string>& adviceWords();
// The thirty words that name a kind of file ("pdf", "photos", "installer").
bool isFileKindWord(std::string_view word);

}  // namespace ostrin::engine
