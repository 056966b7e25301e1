#include "OstrinEngine/Answers/ChatAnswers.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

constexpr std::string_view helloPattern = R"re((?:hi|hello|hey|hiya|howdy|yo|heya|greetings)(?: ostrin| there)?)re";
constexpr std::string_view goodDayPattern =
    R"re(^(good (?:morning|afternoon|evening|day))(?: ostrin| there| all| everyone)?$)re";
constexpr std::string_view shortGreetingPattern =
    R"re(^(?:(morning|afternoon|evening)|mornin'?|gm)(?: ostrin| there| all| everyone)?$)re";
constexpr std::string_view otherAssistantPattern =
    R"re((?:are you |is this |r u )?(?:chat ?gpt|gpt|open ?ai|siri|alexa|google assistant|copilot|gemini|bard)(?:,? by any chance)?)re";
constexpr std::string_view boredPattern =
    R"re((?:i'm |im |i am )?(?:so |a bit |a little |kinda |kind of |really |very |soo+ |super )?bored(?: now| today| right now| out of my mind)?(?:,? (?:any ideas|ideas|what should i do|what can i do|entertain me|help))?)re";
constexpr std::string_view podBayPattern =
    R"re((?:open )?(?:the )?pod ?bay doors?(?:,? please)?(?:,? hal(?: 9000)?)?(?:,? please)?)re";
constexpr std::string_view howAreYouPattern =
    R"re((?:how are you|how are you doing|how are you doing today|how are you today|how are you doing this morning|how's it going|hows it going|how are things|how do you do|you ok|are you ok|are you okay|how r u|how are u)(?: ostrin| there)?)re";
constexpr std::string_view areYouTherePattern =
    R"re((?:are you there|are you awake|are you working|test|testing|testing testing|test test|ping|you there|anyone there|hello\?)(?: ostrin| there)?)re";
constexpr std::string_view whoAreYouPattern =
    R"re((?:who are you|what are you|what you are|who you are|what exactly are you|what are you exactly|what kind of thing are you|what's your name|whats your name|what is your name|who is ostrin|what is ostrin|what's ostrin|whats ostrin|who am i talking to|are you an ai|are you a bot|are you a robot|are you human|are you chatgpt|are you siri|are you an assistant|introduce yourself|tell me about yourself))re";
constexpr std::string_view chatCapabilityPattern =
    R"re(\b(?:what (?:you're|you are|are you) able to (?:help (?:me )?with|do)|what (?:kind|sort|kinds|sorts) of (?:things|stuff) (?:can|could) (?:you|i ask you to)(?: actually)? (?:do|help with)|what (?:things )?can you (?:actually |really )?(?:do|help (?:me )?with)(?: on (?:my|this) mac)?|what (?:is|'s) (?:this|ostrin|this app) for)\b)re";
constexpr std::string_view capabilityDomainPattern =
    R"re(\b(?:file|files|folder|calendar|email|mail|photo|photos|setting|settings)\b)re";
constexpr std::string_view whatCanYouDoPattern =
    R"re((?:what can you do|what can you do for me|what do you do|what are you able to do|what else can you do|what are your features|what are your capabilities|show me what you can do|help|help me|i need help|help please|what can i ask|what can i ask you|what should i ask|what should i ask you|what can i say|what do i say|what do i do|what can i do with you|what can i do here|how can you help|how can you help me|what are you for|what are you good at|commands|options|menu))re";
constexpr std::string_view capabilityWordsPattern =
    R"re(\b(?:capabilit(?:y|ies)|features|abilities|skills|functions)\b|\bcan (?:you|u) do\b|\byou can do\b|\bwhat do you do\b)re";
constexpr std::string_view examplesPattern =
    R"re(\b(?:examples?|ideas) of (?:things|what) (?:i|to) (?:can )?(?:ask|say|type)\b|^(?:examples|example requests|some examples|give me (?:some )?examples)$)re";
constexpr std::string_view howDoesThisWorkPattern =
    R"re((?:how does this work|how do you work|how does ostrin work|how do i use this|how do i use you|how do i use ostrin|how to use this|how to use ostrin|how to use|how to use you|how do i start|where do i start|what now|how does it work|how do i get started|getting started|(?:explain |tell me )?how (?:i'm|i am|am i) (?:meant|supposed) to use (?:you|this|ostrin)|(?:explain|tell me) how (?:you work|to use you|this works)))re";
constexpr std::string_view onlinePattern =
    R"re((?:do you use the internet|do you need the internet|do you need internet|do you go online|are you online|are you connected to the internet|do you connect to the internet|can you go online|can you use the internet|can you access the internet|do you have internet access|do you have internet|is my data private|is this private|are you private|is it private|where does my data go|do you send my data anywhere|do you send my data|do you collect my data|do you collect data|do you store my data|is my data safe|is this safe|are my files private|do you upload my files|does my data leave my mac|does anything leave my mac|do you work offline|can you work offline|do you work without internet))re";
constexpr std::string_view helpMePattern =
    R"re((?:can you help me|can you help|could you help me|will you help me|help me out|i need your help|i need some help|can i get some help|are you able to help))re";
constexpr std::string_view wrongPattern =
    R"re((?:no,? )?(?:that's wrong|thats wrong|that is wrong|that's not right|thats not right|that is not right|that's incorrect|that is incorrect|wrong|not right|that's not what i (?:meant|asked|wanted)|you got it wrong|that's not it))re";
constexpr std::string_view hesitationPattern = R"re((?:hmm+|huh|eh|um+|uh+|what|pardon))re";
constexpr std::string_view laughterPattern = R"re((?:lol|lmao|haha|hahaha|hehe|ha|rofl|😂|🤣))re";
constexpr std::string_view thanksPattern =
    R"re((?:thanks|thank you|thank you so much|thanks so much|thanks a lot|many thanks|thx|ty|cheers|thank u|thanks ostrin|thank you ostrin|much appreciated|appreciate it)(?:,? (?:that's|that is|that was|this is) (?:really |very |so )?(?:helpful|great|perfect|brilliant|amazing|useful|lovely|what i needed))?)re";
constexpr std::string_view praisePattern =
    R"re((?:(?:you're|you are|youre|ur) (?:awesome|great|amazing|the best|brilliant|so helpful|very helpful|helpful|smart|so smart|cool|fantastic|wonderful|a star|a legend)|good job|great job|well done|nice work|great work|nice one|good work|love it|love you|i love you|good bot|you rock))re";

constexpr std::string_view privacyWholePattern =
    R"re((?:privacy|privacy policy|my privacy|data privacy|is my privacy safe|do you track me|are you tracking me))re";
constexpr std::string_view privacyTopicPattern =
    R"re(\b(?:privacy|private|upload(?:s|ed|ing)?|the cloud|cloud|leaves? (?:my|this) (?:mac|computer)|send(?:s|ing)? my (?:files|data|stuff|documents|words|requests)|share(?:s|d)? my (?:files|data|stuff)|my data|collect(?:s|ing)? (?:my )?data|stores? my (?:files|data)|anywhere)\b)re";
constexpr std::string_view privacyQuestionPattern =
    R"re(^(?:do|does|did|is|are|will|would|can|could|have|has|where|who|tell me (?:whether|if|where)|i want to know (?:whether|if)|i'm worried|im worried)\b)re";
constexpr std::string_view privacySubjectPattern = R"re(\b(?:my|you|your|ostrin|files|data)\b)re";
constexpr std::string_view otherServicePattern =
    R"re(\b(?:icloud|dropbox|google|onedrive|whatsapp|chrome|safari|photos)\b)re";

constexpr std::string_view politeOpenerPattern =
    R"re(^(?:please\s+|may\s+i\s+ask\s+|i\s+was\s+wondering\s+|i\s+wonder\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?)re";
constexpr std::string_view politeClosingPattern = R"re(\s+(?:please|for me)$)re";

const std::set<std::string, std::less<>>& domainWords() {
  static const std::set<std::string, std::less<>> words{"file",     "files", "mac",   "app",   "apps",
                                                        "email",    "calendar", "photo", "photos"};
  return words;
}

bool isCapabilityQuestion(std::string_view text) {
  if (text::contains(text, chatCapabilityPattern) && !text::contains(text, capabilityDomainPattern)) return true;
  if (matchesWhole(text, whatCanYouDoPattern)) return true;
  const auto words = RequestWords::words(text);
  if (words.size() <= 6 && text::contains(text, capabilityWordsPattern) &&
      std::none_of(words.begin(), words.end(), [](const auto& word) { return domainWords().contains(word); })) {
    return true;
  }
  return text::contains(text, examplesPattern);
}

std::string boredAnswer(const Abilities& abilities) {
  std::vector<std::string> items;
  if (abilities.contains("files")) {
    items.emplace_back("tidy your Desktop");
    items.emplace_back("find your biggest files");
  }
  if (abilities.contains("storage") || abilities.contains("system")) {
    items.emplace_back("see what's using space on this Mac");
  }
  if (abilities.contains("web") && items.size() < 3) items.emplace_back("look up something you're curious about");
  if (items.empty()) return "Let's get something done, then. What would you like to do?";
  if (items.size() > 3) items.resize(3);
  return "Let's put the time to use, then. I could " + orList(items) + ".";
}

std::string howItWorksAnswer(const Abilities& abilities) {
  auto examples = examplePrompts(abilities);
  if (examples.size() > 3) examples.resize(3);
  std::string middle = ".";
  if (!examples.empty()) {
    for (auto& example : examples) example = "\u201C" + example + "\u201D";
    middle = ": " + replacingAll(orList(examples), " or ", " and ") + ".";
  }
  return "You type what you want, in your own words, and I do it here on this Mac" + middle +
         " I ask before deleting or sending anything, and what I change can be undone.";
}

}  // namespace

std::optional<std::string> chatAnswer(std::string_view normalised, const Abilities& abilities) {
  const std::string suggestion = suggestionSentence(abilities);
  if (matchesWhole(normalised, helloPattern)) return "Hi. What would you like to do? " + suggestion;
  if (const auto match = text::pattern(goodDayPattern).find(normalised)) {
    return text::withCapitalFirst(match->text(normalised, 1)) + ". What would you like to do? " + suggestion;
  }
  if (const auto match = text::pattern(shortGreetingPattern).find(normalised)) {
    const std::string part = match->group(1) ? std::string(match->text(normalised, 1)) : "morning";
    return "Good " + part + ". What would you like to do? " + suggestion;
  }
  if (matchesWhole(normalised, otherAssistantPattern)) {
    return "No, I'm Ostrin: an agent that works on this Mac, with Apple's on-device model. Tell me what you'd like "
           "done, in your own words, and I'll do it here.";
  }
  if (matchesWhole(normalised, boredPattern)) return boredAnswer(abilities);
  if (matchesWhole(normalised, podBayPattern)) {
    return "I'm sorry, Dave. I'm afraid I can't do that. Kidding: this Mac has no pod bay doors, but I can open any "
           "app on it.";
  }
  if (isPrivacyQuestion(normalised)) {
    return "Your files stay on this Mac. I read and change them here, with Apple's on-device model, and I never "
           "upload them. I go online only when a request needs it, like looking something up or finding a place, "
           "and I ask you first: only the words you typed are sent. Every request that leaves is listed on the "
           "Privacy page.";
  }
  if (matchesWhole(normalised, howAreYouPattern)) {
    return "Good, thanks, and ready when you are. What would you like to do?";
  }
  if (matchesWhole(normalised, areYouTherePattern)) return "Yes, I'm here. What would you like to do?";
  if (matchesWhole(normalised, whoAreYouPattern)) {
    return "I'm Ostrin, an agent that works on this Mac. Tell me what you'd like done, in your own words, and I'll "
           "do it here. I ask before deleting or sending anything, and what I change can be undone.";
  }
  if (isCapabilityQuestion(normalised)) return helpText(abilities);
  if (matchesWhole(normalised, howDoesThisWorkPattern)) return howItWorksAnswer(abilities);
  if (matchesWhole(normalised, onlinePattern)) {
    return "I work on this Mac, with Apple's on-device model. I go online only when a request needs it, like "
           "looking something up, finding a place or checking the weather, and I ask you first. Every request "
           "that leaves is listed on the Privacy page.";
  }
  if (matchesWhole(normalised, helpMePattern)) return "Of course. What would you like to do? " + suggestion;
  if (matchesWhole(normalised, wrongPattern)) return "Sorry about that. What was wrong? Tell me and I'll put it right.";
  if (matchesWhole(normalised, hesitationPattern)) return "What would you like to do? " + suggestion;
  if (matchesWhole(normalised, laughterPattern)) return "Glad that made you smile. What would you like to do?";
  if (matchesWhole(normalised, thanksPattern)) return "You're welcome.";
  if (matchesWhole(normalised, praisePattern)) return "Thank you. Glad it helped.";
  return std::nullopt;
}

bool isPrivacyQuestion(std::string_view normalised) {
  if (matchesWhole(normalised, privacyWholePattern)) return true;
  return text::contains(normalised, privacyTopicPattern) && text::contains(normalised, privacyQuestionPattern) &&
         text::contains(normalised, privacySubjectPattern) && !text::contains(normalised, otherServicePattern);
}

std::vector<std::string> examplePrompts(const Abilities& abilities) {
  std::vector<std::string> prompts;
  if (abilities.contains("files")) prompts.emplace_back("Tidy my Desktop");
  if (abilities.contains("calendar")) {
    prompts.emplace_back("What's on tomorrow?");
  } else if (abilities.contains("calendar-files")) {
    prompts.emplace_back("Add lunch with Sam on Friday at 1");
  }
  if (abilities.contains("mail") || abilities.contains("mail-drafts")) prompts.emplace_back("Draft an email to Sam");
  if (abilities.contains("system")) prompts.emplace_back("Turn on Dark Mode");
  if (abilities.contains("web")) prompts.emplace_back("Who was Wren Halloway?");
  return prompts;
}

std::string withoutPoliteness(std::string_view normalised) {
  const TextPattern& opener = text::pattern(politeOpenerPattern);
  std::string text = opener.replacingAll(normalised, "");
  text = opener.replacingAll(text, "");
  return text::pattern(politeClosingPattern).replacingAll(text, "");
}

}  // namespace ostrin::engine
