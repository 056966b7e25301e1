#include "OstrinEngine/Chains/ChainWords.hpp"

#include "OstrinEngine/Reader/Spelling.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace ostrin::engine::ChainWords {
namespace {

using Case = TextPattern::Case;

// A pattern that must match at the very start of the text.
std::string anchoredSource(std::string_view pattern) { return "^(?:" + std::string(pattern) + ")"; }

bool beginsWith(std::string_view text, const TextPattern& anchored) { return anchored.find(text).has_value(); }

std::string trimmedText(std::string_view text) { return std::string(trimmingSpacesAndLineBreaks(text)); }

// The trimming of a chain's first line: white space, line breaks, "?" and "!".
std::string trimmedLine(std::string_view text) {
  return std::string(trimmingWhere(text, [](std::int32_t c) {
    return c == '?' || c == '!' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C ||
           c == 0x85 || c == 0xA0 || c == 0x2028 || c == 0x2029;
  }));
}

std::string lowerTrimmed(std::string_view text) { return lowercased(trimmingSpacesAndLineBreaks(text)); }

}  // namespace

std::string dropPoliteLead(std::string_view text) {
  static const TextPattern lead(
      "^(?i:(?:please|pls|can you|could you|would you|will you|kindly|just|now|also|and|then|so|i want you to|"
      "i'd like you to|i need you to|could you please|can you please)\\s*,?\\s+)");
  std::string rest = trimmedText(text);
  while (const auto match = lead.find(rest)) {
    const auto end = match->group(0)->end;
    if (end == 0) break;
    rest.erase(0, end);
  }
  return rest;
}

std::optional<Kind> plainKind(std::string_view text, std::optional<Kind> previous) {
  static const TextPattern keepsZip(anchoredSource(
      "(?:put|save|move|place|store|leave|drop)\\s+(?:it|the\\s+zip|the\\s+archive)\\b"));
  static const TextPattern tellsAttendees(anchoredSource(
      "(?:let|tell)\\s+(?:him|her|them|everyone|[a-z]+)(?:\\s+know)?$|(?:let|tell)\\s+(?:him|her|them|everyone|[a-z]+)"
      "\\s+know\\b"));
  static const TextPattern storage(anchoredSource(
      "(?:free\\s+(?:up\\s+)?(?:about\\s+|some\\s+)?(?:\\d+\\s*(?:gb|gigs?|g)\\b|space|disk|storage|room)|(?:clear|clean)"
      "\\s+(?:out\\s+|up\\s+)?(?:the\\s+|my\\s+|all\\s+(?:the\\s+)?)?(?:app\\s+)?(?:caches?|logs?|cache files|build "
      "data)\\b|(?:tell|show)\\s+me\\s+how\\s+much\\s+(?:free\\s+|disk\\s+)?space|how\\s+much\\s+(?:free\\s+|disk\\s+)?"
      "space|free\\s+space\\b)"));
  static const TextPattern emptiesTrash(
      anchoredSource("(?:empty|clear|clean\\s+out)\\s+(?:out\\s+)?(?:the\\s+|my\\s+)?(?:trash|bin)\\b|empty\\s+trash"));
  static const TextPattern staysStorage(anchoredSource(
      "(?:tell|show)\\s+me\\b|report\\b|how\\s+much\\b|(?:but\\s+)?(?:keep|leave|don't|do\\s+not|dont|not|except|"
      "without|never)\\b"));
  static const TextPattern zip(
      anchoredSource("(?:zip|compress|archive)\\b|make\\s+(?:a\\s+)?zip\\b|back\\s*up\\b.*\\bzip\\b"));
  static const TextPattern reminders(anchoredSource(
      "remind\\s+me\\b|(?:add|set|make|create|put)\\s+(?:me\\s+)?(?:an?\\s+|some\\s+)?reminders?\\b|reminders?\\s*:"));
  static const TextPattern intoReminders("\\binto\\s+(?:an?\\s+)?(?:to-?do\\s+list\\s+in\\s+)?reminders?\\b");
  static const TextPattern notes(anchoredSource(
      "(?:make|add|write|jot(?:\\s+down)?|create|take|start)\\s+(?:me\\s+)?(?:an?\\s+|the\\s+)?(?:quick\\s+|short\\s+|"
      "new\\s+)?note\\b|notes?\\s*:|jot\\b.*\\bnotes\\b|(?:make|write|jot)\\s+(?:down\\s+)?(?:a\\s+)?list\\b.*\\bin\\s+"
      "notes\\b|note\\s+(?:listing|of|with|that|about|saying)\\b"));
  static const TextPattern calendar(anchoredSource(
      "(?:cal|calendar)\\s*:|(?:find|look\\s+for|get)\\s+(?:me\\s+)?(?:a\\s+|an\\s+|some\\s+)?(?:free\\s+)?(?:time|"
      "slot|hour|half\\s+hour|\\d+\\s*min(?:ute)?s?)\\b|free\\s+(?:hour|time|slot)\\b|(?:book|schedule)\\b|(?:add|put)"
      "\\s+.*\\b(?:on|to|in|into)\\s+(?:my\\s+|the\\s+)?calendar\\b|(?:add|put|schedule)\\s+(?:a\\s+)?(?:lunch|dinner|"
      "breakfast|coffee|drinks|meeting|call|1:1|catch-?up)\\b|(?:move|reschedule|push|cancel)\\s+(?:my\\s+|our\\s+|"
      "the\\s+|tomorrow's\\s+|today's\\s+)?[\\w' -]*\\b(?:appointment|meeting|sync|call|1:1|standup|event|lunch|"
      "dinner|interview|review|dentist|doctor)\\b|(?:move|reschedule|push)\\s+.+\\s+to\\s+(?:mon|tue|wed|thu|fri|sat|"
      "sun|next\\s+(?:week|mon|tue|wed|thu|fri)|tomorrow|today|\\d{1,2}(?::\\d{2})?\\s*(?:am|pm))"));
  static const TextPattern mail(anchoredSource(
      "(?:e-?mail|mail)\\s+\\S|(?:draft|write|compose|prepare|send|get)\\s+(?:(?:her|him|them|me)\\s+)?(?:an?\\s+|the"
      "\\s+)?(?:new\\s+|quick\\s+|short\\s+)?(?:email|e-mail|mail|reply|response|message|invite|invitation)\\b|get\\s+"
      "an?\\s+email\\s+ready|(?:reply|respond)\\b|(?:let|tell)\\s+(?:him|her|them|[a-z]+)\\s+know\\b|tell\\s+(?:him|her|"
      "them)\\b|send\\s+(?:it|them|that|this|those|the\\s+[\\w-]+(?:\\s+[\\w-]+)?)\\s+to\\b|forward\\b"));
  static const TextPattern files(anchoredSource(
      "(?:move|copy|put|place|gather|collect|rename|delete|trash|remove|get\\s+rid\\s+of|bin|make|create|combine|merge|"
      "write|summari[sz]e|read|compare|find|turn|convert|save|file|sort|organi[sz]e|tidy|clear\\s+out|clean\\s+out|"
      "dedupe|keep|list|export)\\b"));

  const std::string t = lowerTrimmed(text);
  if (previous == Kind::zip && beginsWith(t, keepsZip)) return Kind::zip;
  if (previous == Kind::calendar && beginsWith(t, tellsAttendees)) return Kind::calendar;
  if (beginsWith(t, storage)) return Kind::storage;
  if (beginsWith(t, emptiesTrash)) return Kind::settings;
  if (previous == Kind::storage && beginsWith(t, staysStorage)) return Kind::storage;
  if (beginsWith(t, zip)) return Kind::zip;
  if (beginsWith(t, reminders) || intoReminders.find(t)) return Kind::reminders;
  if (beginsWith(t, notes)) return Kind::notes;
  if (beginsWith(t, calendar)) return Kind::calendar;
  if (beginsWith(t, mail)) return Kind::mail;
  if (beginsWith(t, files)) return Kind::files;
  return std::nullopt;
}

std::optional<Kind> clauseKind(std::string_view text, std::optional<Kind> previous, const Readers& readers) {
  // The readers are asked in the order of the tests: after mail and before the file verbs.
  const auto plain = plainKind(text, previous);
  if (plain && *plain != Kind::files) return plain;
  if (readersTake(lowerTrimmed(text), readers)) return Kind::settings;
  return plain;
}

bool takesContent(std::string_view text, Kind kind) {
  static const TextPattern content("\\b(?:that|saying|say|telling|to tell|to say)\\b|:");
  const std::string lower = lowercased(text);
  switch (kind) {
    case Kind::mail:
    case Kind::notes:
      return content.find(lower).has_value();
    case Kind::reminders:
      return lower.starts_with("remind me");
    case Kind::files:
    case Kind::zip:
    case Kind::calendar:
    case Kind::settings:
    case Kind::storage:
    case Kind::load:
      return false;
  }
  return false;
}

bool readersTake(std::string_view text, const Readers& readers) {
  if (readers.empty()) return false;
  const std::string read = Spelling::respellFirstLine(text);
  return std::any_of(readers.begin(), readers.end(), [&](const ReadsClauses* reader) { return reader->readsClause(read); });
}

std::string expandArrows(std::string_view text) {
  if (text.find("->") == std::string_view::npos && text.find("\u2192") == std::string_view::npos) {
    return std::string(text);
  }
  std::string line(text);
  for (std::size_t at = line.find("\u2192"); at != std::string::npos; at = line.find("\u2192", at)) {
    line.replace(at, std::string("\u2192").size(), "->");
  }
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const auto at = line.find("->", from);
    parts.push_back(trimmedText(std::string_view(line).substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  if (parts.size() < 2) return std::string(text);

  static const TextPattern separator("\\s+\\+\\s+|\\s*,\\s*|\\s*;\\s*");
  static const TextPattern report("^(?:an?\\s+)?(?:expense\\s+)?report$");
  static const TextPattern pdf("^(?:a\\s+)?pdf$");
  static const TextPattern toReminders("^(?:a\\s+)?(?:to-?do\\s+list\\s+in\\s+)?reminders?$");
  static const TextPattern zipInto("^(?i:(?:a\\s+)?zip)(?:\\s+(?i:in|into|to|on)\\s+(.+))?$");
  static const TextPattern invite("^(?:an?\\s+)?invit(?:e|ation)$");
  static const TextPattern attached("^\\s*\\+\\s*(.+?)(?=\\s*[,;]|$)");
  static const TextPattern copies("^(?:copies|a copy)\\s+(?:in|into|to)\\s+");
  static const TextPattern copiesLead("(?i)^(?:copies|a copy)\\s+(?:in|into|to)\\s+");
  static const TextPattern when(
      "^(?:mon|tue|tues|wed|thu|thur|thurs|fri|sat|sun)[a-z]*\\b|^(?:next|tomorrow|today)\\b|^\\d{1,2}(?::\\d{2})?\\s*"
      "(?:am|pm)\\b");
  static const TextPattern extension("\\.[A-Za-z0-9]{1,6}$");

  std::string output = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string head = part;
    std::string rest;
    if (const auto match = separator.find(part)) {
      head = part.substr(0, match->group(0)->start);
      rest = part.substr(match->group(0)->start);
    }
    const std::string f = lowercased(head);
    const auto headKind = plainKind(dropPoliteLead(f), std::nullopt);
    const auto outputKind = plainKind(dropPoliteLead(lowercased(output)), std::nullopt);
    if (report.find(f)) {
      output = "make an expense report from " + output;
    } else if (pdf.find(f)) {
      output = "turn " + output + " into a PDF";
    } else if (toReminders.find(f)) {
      output = "turn " + output + " into reminders";
    } else if (const auto zipped = zipInto.find(head)) {
      output = "zip " + output;
      if (zipped->group(1)) output += " into " + std::string(zipped->text(head, 1));
    } else if (invite.find(f)) {
      output += " -> draft an invite";
      if (const auto file = attached.find(rest)) {
        output += " with the " + std::string(file->text(rest, 1)) + " attached";
        rest.erase(0, file->group(0)->end);
      }
    } else if (headKind) {
      output += " -> " + head;
    } else if (copies.find(f)) {
      output = "copy " + output + " into " + copiesLead.replacingFirst(head, "");
    } else if (when.find(f)) {
      output = "move " + output + " to " + head;
    } else if (extension.find(head) && extension.find(output)) {
      std::vector<std::string> pieces;
      for (std::size_t from = 0;;) {
        const auto slash = head.find('/', from);
        const std::string piece = head.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!piece.empty()) pieces.push_back(piece);
        if (slash == std::string::npos) break;
        from = slash + 1;
      }
      output = "rename " + output + " to " + pieces.back();
      if (pieces.size() >= 2) {
        std::string folder;
        for (std::size_t p = 0; p + 1 < pieces.size(); ++p) folder += (p == 0 ? "" : "/") + pieces[p];
        output += ", then move it to " + folder;
      }
    } else {
      output = (outputKind == Kind::files ? "" : "move ") + output + " into " + head;
    }
    output += rest;
  }
  return output;
}

bool isHardJoiner(std::string_view joiner) {
  const std::string lower = lowercased(joiner);
  return lower.find(';') != std::string::npos || lower.find("->") != std::string::npos ||
         lower.find("\u2192") != std::string::npos || lower.find("then") != std::string::npos ||
         lower.find('.') != std::string::npos;
}

std::vector<Piece> pieces(std::string_view text) {
  static const TextPattern splitter(
      "\\s*(?:;|->|\u2192)\\s*|(?<=[a-z0-9)])\\.\\s+(?=[A-Za-z])|,?\\s+and\\s+then\\s+|,\\s*then\\s+|\\s+then\\s+(?=[a-z])|"
      ",\\s+and\\s+(?:also\\s+)?|\\s+and\\s+(?:also\\s+)?|\\s*,\\s*|\\s+\\+\\s+|\\s*&\\s*",
      Case::insensitive);
  std::vector<Piece> found;
  std::string joiner;
  std::size_t from = 0;
  for (const auto& match : splitter.findAll(text)) {
    const auto range = *match.group(0);
    const std::string piece = trimmedText(text.substr(from, range.start - from));
    if (!piece.empty()) found.push_back({piece, joiner, isHardJoiner(joiner)});
    joiner = std::string(text.substr(range.start, range.end - range.start));
    from = range.end;
  }
  const std::string last(trimmingWhere(text.substr(from), [](std::int32_t c) {
    return c == '.' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }));
  if (!last.empty()) found.push_back({last, joiner, isHardJoiner(joiner)});
  return found;
}

std::vector<Clause> mergeRuns(const std::vector<Clause>& clauses) {
  std::vector<Clause> merged;
  for (const auto& clause : clauses) {
    if (!merged.empty() && merged.back().kind == clause.kind) {
      merged.back().text += ", and " + clause.text;
    } else {
      merged.push_back(clause);
    }
  }
  return merged;
}

bool mentionsPhotos(std::string_view text) {
  static const TextPattern photos("\\b(?:album|albums|selfies|my photos|pics)\\b|\\bphotos\\s+(?:of|from)\\b");
  return photos.find(lowercased(RequestWords::firstLine(text))).has_value();
}

std::optional<std::vector<Clause>> clauses(std::string_view text, const Readers& readers) {
  std::string line = RequestWords::firstLine(text);
  for (std::size_t at = line.find("\u2019"); at != std::string::npos; at = line.find("\u2019", at)) {
    line.replace(at, std::string("\u2019").size(), "'");
  }
  line = trimmedLine(line);
  if (line.empty() || CharacterText(line).count() > 400) return std::nullopt;
  static const TextPattern with("(?i)\\bw/\\s*");
  line = with.replacingAll(line, "with ");

  static const TextPattern meetingNote(
      "(?i)\\bread\\b.+\\band\\s+(?:make|write|take|create)\\s+(?:me\\s+)?a\\s+note\\s+(?:with|of)\\s+(?:the\\s+)?"
      "(?:decisions|agreements|action items|things we agreed)");
  static const TextPattern slow("(?i)\\b(?:slow|sluggish|laggy|crawling)\\b");
  static const TextPattern full(
      "(?i)\\b(?:disk|storage|drive|space)\\b[a-z ]{0,20}\\b(?:full|nearly full|almost full|running out|low)\\b|"
      "\\bdisk full\\b");
  static const TextPattern fix("(?i)\\b(?:both|fix|sort|deal|help)\\b");
  if (!meetingNote.find(line) && slow.find(line) && full.find(line) && fix.find(line)) {
    return std::vector<Clause>{{Kind::load, "speed up my Mac", false, false},
                               {Kind::storage, "free up space", false, false}};
  }

  const std::vector<Piece> split = pieces(expandArrows(line));
  if (split.size() < 2) return std::nullopt;

  static const TextPattern pointsBack(
      "\\b(?:it|them|those|these)\\b|\\bthe\\s+(?:zip|archive|folder|file|files|pdf|document|report|copies|list|lists)"
      "\\b|^(?:zip|compress)$|\\bwith\\s+(?:it|them)\\s+attached\\b");
  static const TextPattern meansInputs(
      "\\b(?:the\\s+)?(?:originals?|original\\s+\\w+)\\b|\\bthe\\s+old\\s+(?:ones|lists?|files?|copies)\\b");
  static const TextPattern lead(
      "(?i)\\bwhat\\s+i\\s+(downloaded|saved|made|wrote|changed|edited|got)\\s+(this\\s+week|today|yesterday|last\\s+"
      "week|this\\s+month)\\b");
  static const TextPattern those("(?i)\\b(?:those\\s+files|those|them)\\b");

  std::vector<Clause> made;
  std::string leadText;
  bool content = false;
  for (const auto& piece : split) {
    const std::string& r = piece.text;
    const std::string& j = piece.joiner;
    const std::string e = dropPoliteLead(r);
    if (made.empty()) {
      const auto kind = clauseKind(e, std::nullopt, readers);
      if (!kind) {
        leadText = leadText.empty() ? r : leadText + j + r;
        continue;
      }
      std::string first = e;
      if (!leadText.empty()) {
        const auto named = lead.find(leadText);
        if (named && those.find(e)) {
          first = those.replacingAll(e, "the files I " + TextPattern::literalReplacement(named->text(leadText, 1)) +
                                            " " + TextPattern::literalReplacement(named->text(leadText, 2)));
        } else {
          first = leadText + (j.find('.') != std::string::npos ? ". " : j) + e;
        }
      }
      made.push_back({*kind, first, false, false});
      content = takesContent(e, *kind);
      continue;
    }
    Clause& last = made.back();
    const auto kind = clauseKind(e, last.kind, readers);
    if (last.kind == Kind::settings && readersTake(last.text + j + r, readers)) {
      last.text += j + r;
      continue;
    }
    if (content && !piece.hard) {
      last.text += j + r;
      continue;
    }
    if (kind && *kind != last.kind) {
      const std::string lower = lowercased(e);
      made.push_back({*kind, e, pointsBack.find(lower).has_value(), meansInputs.find(lower).has_value()});
      content = takesContent(e, *kind);
      continue;
    }
    last.text += j + r;
    if (!content) content = kind && takesContent(e, *kind);
  }
  made = mergeRuns(made);
  std::set<Kind> kinds;
  for (const auto& clause : made) kinds.insert(clause.kind);
  if (made.size() < 2 || kinds.size() < 2) return std::nullopt;
  return made;
}

std::optional<std::string> personIn(const std::vector<std::string>& texts,
                                    const std::function<bool(std::string_view)>& isContact) {
  static const std::array<TextPattern, 4> patterns{
      TextPattern("\\bmeet\\s+([A-Za-z][a-z]+)\\b"), TextPattern("\\b(?:with|for|from|to)\\s+([A-Za-z][a-z]+)\\b"),
      TextPattern("^([A-Z][a-z]+)\\s+(?:asked|wants|sent|said|needs|emailed)\\b"), TextPattern("\\b([A-Z][a-z]+)'s\\b")};
  static const std::set<std::string, std::less<>> common{
      "me",     "my",      "the",       "a",        "an",     "him",      "her",    "them",     "it",
      "you",    "us",      "our",       "your",     "this",   "that",     "next",   "every",    "all",
      "one",    "some",    "meet",      "go",       "talk",   "see",      "discuss", "send",    "have",
      "be",     "do",      "make",      "get",      "lunch",  "dinner",   "coffee", "monday",   "tuesday",
      "wednesday", "thursday", "friday", "saturday", "sunday", "desktop", "documents", "downloads"};
  for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
    for (const auto& pattern : patterns) {
      for (const auto& match : pattern.findAll(*text)) {
        const std::string name(match.text(*text, 1));
        if (!common.contains(lowercased(name)) && isContact(name)) return name;
      }
    }
  }
  return std::nullopt;
}

std::string addressTo(std::string_view text, std::string_view name) {
  static const TextPattern pronounAfterVerb("(?i)^(draft|write|send|email|get)\\s+(?:her|him)\\s+(an?\\s+)?");
  static const TextPattern messageWord("(?i)\\b(?:email|e-mail|mail|message|invite|invitation|reply|note)\\b");
  static const TextPattern messageWordGroup("(?i)\\b(email|e-mail|mail|message|invite|invitation|reply|note)\\b");
  static const TextPattern spaces("\\s+");
  static const TextPattern drafting(
      "(?i)^(?:draft|write|prepare|compose)\\s+(?:an?\\s+)?(?:new\\s+)?(?:email|e-mail|invite|invitation|message)\\b");
  static const TextPattern addressed("(?i)\\b(?:to|for)\\s+[A-Za-z]");
  static const TextPattern draftWord("(?i)\\b(email|e-mail|invite|invitation|message)\\b");
  static const TextPattern tell("(?i)\\b(let|tell)\\s+(?:him|her|them)\\b");
  static const TextPattern emailPronoun("(?i)^(e-?mail)\\s+(?:her|him)\\b");
  const std::string literalName = TextPattern::literalReplacement(name);
  const std::string original(text);
  const std::string changed = pronounAfterVerb.replacingFirst(original, "$1 $2");
  if (changed != original && messageWord.find(changed)) {
    return spaces.replacingAll(messageWordGroup.replacingAll(changed, "$1 to " + literalName), " ");
  }
  if (drafting.find(changed) && !addressed.find(changed)) {
    return draftWord.replacingAll(changed, "$1 to " + literalName);
  }
  return emailPronoun.replacingFirst(tell.replacingAll(changed, "$1 " + literalName), "$1 " + literalName);
}

}  // namespace ostrin::engine::ChainWords
