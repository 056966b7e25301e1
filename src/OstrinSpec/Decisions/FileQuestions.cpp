#include "OstrinSpec/Decisions/FileQuestions.hpp"

#include <string>

namespace ostrin::FileQuestions {

namespace {

// The request or words as quoted to the model, in curly quotes.
std::string quoted(std::string_view text) {
  return "“" + std::string(text) + "”";
}

std::string partOfRequest(std::string_view request, std::string_view ask) {
  return "Ostrin, an agent on the user's Mac, reads a request about files one part at a time. The whole request is: " +
         quoted(request) + ". You are given one part of it. " + std::string(ask);
}

std::string readingRequest(std::string_view request) {
  return "Ostrin, an agent on the user's Mac, is reading this request about files: " + quoted(request) + ".";
}

}  // namespace

ChoiceQuestion act(std::string_view request) {
  return {"file_act",
          partOfRequest(request, "What does that part ask Ostrin to do with files?"),
          {
              {"move", "The user wants files moved into a folder."},
              {"copy", "The user wants files copied."},
              {"set_aside", "The user wants files deleted."},
              {"rename", "The user wants a file renamed."},
              {"make_folder", "The user wants an empty folder made."},
              {"write", "The user wants a note written."},
              {"summarize", "The user wants a summary of documents."},
              {"compare", "The user wants to know what changed between documents."},
              {"find", "The user wants a file found."},
              {"answer", "The user wants to know how many files there are or which is largest."},
              {"none", "The user is describing some files."},
          }};
}

ChoiceQuestion role(std::string_view request) {
  return {"file_role",
          partOfRequest(request, "What does that part do in the request?"),
          {
              {"act", "The user asks for something to be done."},
              {"files", "The user says which files are meant."},
              {"where", "The user says where files should go."},
              {"leave", "The user wants some files left out."},
              {"keep", "The user wants some files kept."},
              {"earlier", "The user points back at files named before."},
              {"place", "The user names a folder to work in."},
              {"nothing", "The user is making small talk."},
          }};
}

ChoiceQuestion refers(std::string_view words, std::string_view request) {
  const std::string named = quoted(words);
  return {"file_refers",
          readingRequest(request) + " The words " + named + " point at files. Which files do they mean?",
          {
              {"earlier", named + " means the files named earlier."},
              {"others", named + " means the files that are not kept."},
              {"before", named + " means the one that came before."},
          }};
}

ChoiceQuestion fill(std::string_view what, std::string_view request) {
  const std::string named = quoted(what);
  return {"file_fill",
          readingRequest(request) + " It makes a new folder for " + named + ". What happens to those files?",
          {
              {"move", named + " go into the new folder."},
              {"copy", "Copies of " + named + " go into the new folder."},
              {"nothing", named + " stay where they are for now."},
          }};
}

}  // namespace ostrin::FileQuestions
