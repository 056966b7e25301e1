#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

namespace ostrin::tools::MacWords {

// The order decides which row a clause finds first: a thing's own words come
// before the general words of its pane ("firewall" before "network", "night
// shift" before "display", "lock screen settings" before "lock screen").
const std::vector<PaneWords>& paneTable() {
  static const std::vector<PaneWords> table{
      {{"bluetooth"}, "Bluetooth", "turn Bluetooth on or off, or connect a device, there",
       "macOS doesn't let apps turn Bluetooth on or off"},
      {{"night shift"}, "Displays", "click Night Shift at the bottom of the pane",
       "macOS doesn't let apps turn on Night Shift"},
      {{"true tone"}, "Displays", "turn True Tone on or off there", "macOS doesn't let apps change True Tone"},
      {{"resolution", "refresh rate", "display scaling", "arrange displays", "mirror", "mirroring"},
       "Displays",
       "make the change there",
       "Ostrin doesn't change how displays are set up"},
      {{"do not disturb", "dnd", "focus", "focus mode"},
       "Focus",
       "turn a Focus on or off there; the quickest way is Control Center \u25B8 Focus",
       "macOS doesn't let apps turn a Focus on or off"},
      {{"notifications", "notification"}, "Notifications", "choose which apps may notify you there",
       "macOS doesn't let apps change other apps' notifications"},
      {{"firewall"}, "Network", "click Firewall there and turn it on or off; it asks for your password",
       "the firewall needs an administrator's password"},
      {{"filevault", "file vault", "disk encryption"}, "Privacy & Security",
       "scroll to FileVault there; it asks for your password", "FileVault needs an administrator's password"},
      {{"camera access", "microphone access", "location services", "location access", "screen recording",
        "full disk access", "accessibility access", "permissions", "permission", "privacy"},
       "Privacy & Security",
       "choose the kind of access, then which apps may have it",
       "only you can give or take away an app's access"},
      {{"password", "passwords", "touch id", "login password"}, "Touch ID & Password",
       "make the change there; it asks for your password", "Ostrin never handles passwords"},
      {{"login items", "startup items", "open at login", "launch at login"}, "Login Items", "add or remove items there",
       "Ostrin doesn't change what opens at login"},
      {{"low power mode", "energy saver", "battery", "battery settings", "power settings", "energy settings",
        "sleep settings", "sleep timer", "when to sleep", "turn display off after"},
       "Battery",
       "make the change there",
       "the Mac's sleep and energy settings need an administrator's password"},
      {{"keyboard", "key repeat", "keyboard shortcuts", "keyboard brightness", "keyboard backlight", "caps lock"},
       "Keyboard",
       "make the change there",
       "Ostrin doesn't change the keyboard"},
      {{"trackpad", "tap to click", "scroll direction", "natural scrolling", "tracking speed"},
       "Trackpad",
       "make the change there",
       "Ostrin doesn't change the trackpad"},
      {{"mouse"}, "Mouse", "make the change there", "Ostrin doesn't change the mouse"},
      {{"screen saver settings", "screensaver settings", "require password", "lock screen settings", "screen lock",
        "screen time out", "screen timeout"},
       "Lock Screen",
       "make the change there",
       "the lock screen's settings are yours to change"},
      {{"software update", "update macos", "check for updates", "update my mac", "upgrade macos"},
       "Software Update",
       "check for an update there",
       "updates are yours to start"},
      {{"time zone", "date and time", "clock settings", "24 hour time"}, "Date & Time", "make the change there",
       "the date and time need an administrator's password"},
      {{"language", "region", "preferred language"}, "Language & Region", "make the change there",
       "Ostrin doesn't change the Mac's language or region"},
      {{"printer", "printers", "scanner"}, "Printers & Scanners", "add or choose a printer there",
       "adding a printer is done in System Settings"},
      {{"airdrop", "handoff"}, "AirDrop & Handoff", "make the change there", "macOS doesn't let apps change AirDrop"},
      {{"siri", "apple intelligence"}, "Siri", "make the change there", "macOS doesn't let apps change Siri"},
      {{"accessibility", "zoom", "voiceover", "larger text", "bigger text", "text size", "reduce motion",
        "increase contrast", "reduce transparency"},
       "Accessibility",
       "make the change there",
       "macOS doesn't let apps change accessibility settings"},
      {{"stage manager", "hot corners", "hot corner", "widgets"}, "Desktop & Dock", "make the change there",
       "macOS doesn't let apps change that"},
      {{"screen time"}, "Screen Time", "make the change there", "Screen Time is yours to change"},
      {{"users and groups", "user account", "user accounts", "guest user", "new user"}, "Users & Groups",
       "make the change there", "accounts need an administrator's password"},
      {{"sharing", "file sharing", "screen sharing", "remote login", "computer name"}, "Sharing",
       "make the change there", "sharing needs an administrator's password"},
      {{"time machine"}, "Time Machine", "make the change there", "backups are set up in System Settings"},
      {{"icloud", "apple id", "apple account"}, "Apple Account", "make the change there",
       "your Apple Account is yours to change"},
      {{"internet accounts"}, "Internet Accounts", "make the change there", "accounts are yours to add"},
      {{"vpn"}, "VPN", "make the change there", "Ostrin doesn't connect to VPNs"},
      {{"network", "ethernet", "dns", "proxy"}, "Network", "make the change there",
       "network settings need an administrator's password"},
      {{"control center", "control centre", "menu bar"}, "Control Center", "make the change there",
       "macOS doesn't let apps change the menu bar"},
      {{"spotlight"}, "Spotlight", "make the change there", "macOS doesn't let apps change Spotlight"},
      {{"startup disk"}, "Startup Disk", "make the change there", "the startup disk needs an administrator's password"},
      {{"storage"}, "Storage", "see what fills the disk there", std::nullopt},
      {{"wallpaper", "desktop picture", "desktop background"}, "Wallpaper", "choose a picture there", std::nullopt},
      {{"wifi", "wireless"}, "Wi-Fi", "turn Wi-Fi on or off, or choose a network, there", std::nullopt},
      {{"sound", "sounds", "volume", "audio"}, "Sound", "set the volume or the sound there", std::nullopt},
      {{"display", "displays", "brightness"}, "Displays", "make the change there", std::nullopt},
      {{"dock"}, "Desktop & Dock", "make the change there", std::nullopt},
      {{"appearance", "dark mode", "light mode", "theme"}, "Appearance", "make the change there", std::nullopt},
      {{"lock screen"}, "Lock Screen", "make the change there", std::nullopt},
  };
  return table;
}

const FollowUp& pictureFollowUp() {
  static const FollowUp followUp = joinedFollowUp("Which picture? Say its name, or \u201Cmy latest screenshot\u201D.",
                                                  "set my wallpaper", "picture", " to ", {"to"});
  return followUp;
}

const TextPattern& howToPattern() {
  static const TextPattern pattern(
      R"re(^(?:how (?:do|can|would|should) (?:i|you|we)|how to|where do i|where can i|is there a way to|what's the (?:best |quickest )?way to|what is the (?:best |quickest )?way to|tell me how to|show me how to) (.+)$)re");
  return pattern;
}

const TextPattern& trashSizePattern() {
  static const TextPattern pattern(
      R"re((?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin)(?:'s|s)? (?:size|usage|space|storage|disk space|disk usage)(?: used)?)re"
      "|"
      R"re((?:check |what's |what is |whats )?(?:the )?(?:size of|space used by|space taken by|storage used by) (?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin))re"
      "|"
      R"re((?:what's|what is|whats|check) (?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin)(?:'s|s)? (?:size|usage|space|storage|disk space|disk usage))re"
      "|"
      R"re(how (?:much|big|full|large) (?:space |room |storage |disk space |data )?(?:is|does) (?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin)(?: using| use| taking(?: up)?| take(?: up)?| holding| hold| have| got| occupying)?(?: on (?:my |the )?(?:disk|drive|mac|computer|ssd))?)re"
      "|"
      R"re((?:tell me |let me know |check |show me |see |find out )?how (?:much|big|full|large) (?:space |room |storage |disk space |data )?(?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin) (?:is|has got|has|takes(?: up)?|uses)(?: using| taking(?: up)?| holding| occupying)?(?: on (?:my |the )?(?:disk|drive|mac|computer|ssd))?)re"
      "|"
      R"re(is (?:the |my |mac's |macs )?(?:trash|bin|trash can|trash bin|recycle bin|rubbish bin) (?:full|big|large|huge))re");
  return pattern;
}

}  // namespace ostrin::tools::MacWords
