// ostrin-dev: drives the system's parts from outside, for tests and for
// checking a behaviour by hand. Subcommands and their output stay stable once
// added, because checks outside the project's own tests rely on them.

#include "Subcommands.hpp"

#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using ostrin::dev::Subcommand;

constexpr std::array subcommands{
    Subcommand{"json", "json < document",
               "reads one JSON document from standard input and prints it as compact JSON with sorted keys",
               ostrin::dev::runJSON},
    Subcommand{"answer", "answer [--now ISO-8601] [--zone ZONE] [--locale LOCALE] [--abilities LIST] WORDS",
               "prints the answer made by code for the words, and its offer as JSON on a second line; exits 1 "
               "with nothing printed when code has no answer. LIST is comma-separated (files,apps,system,"
               "storage,calendar,calendar-files,mail,mail-drafts,web,routines,zip); every ability by default",
               ostrin::dev::runAnswer},
    Subcommand{"read", "read [--now ISO-8601] [--zone ZONE] WORDS",
               "prints the tasks the request reader makes of a file request as a JSON array, without running "
               "anything; the places the words may name are the Desktop, Documents and Downloads of $HOME, and the "
               "items in them the names the words may mean. When "
               "something is missing, prints {\"question\": what is missing} (with the closed question as \"open\" "
               "where there is one) and exits 1",
               ostrin::dev::runRead},
    Subcommand{"tool", "tool NAME --home DIR [--roots A,B,...] [--trash system] [--apps FILE] [--processes FILE] [--args JSON]",
               "runs one tool of the catalog in the scope of a home folder at DIR (roots default to its Desktop, "
               "Documents and Downloads; relative roots lie inside DIR; the support folder is DIR/.ostrin) and prints "
               "its result as JSON; exits 1 with the failure's kind and message as JSON. Trashed items go to "
               "DIR/.ostrin/Holding/Trash, or with --trash system to the person's own Trash ($XDG_DATA_HOME/Trash). "
               "With --apps FILE the app tools act on the made-up apps of FILE (see below) instead of this "
               "computer's; the load tools act on the sandbox's made-up busy Mac (recorded in "
               "DIR/.ostrin/stand-in-processes.json), or with --processes FILE on the made-up processes of FILE (see "
               "below). DIR is taken as a sandbox and refused like one; tool, run and undo act on the "
               "system the program's own composition root assembles over it",
               ostrin::dev::runTool},
    Subcommand{"run",
               "run --home DIR [--roots A,B,...] [--trash system] [--apps FILE] [--web FILE] "
               "[--model-script FILE | --model-server ADDRESS] [--approve yes|no] [--files-by-model] WORDS",
               "runs the request with DIR as the home folder (support folder DIR/.ostrin), roots and trash as for "
               "tool and every file and app tool of the catalog, app requests read by code (apps as for tool); the model is the model script FILE (see below), or the "
               "model server on this machine at ADDRESS (127.0.0.1:8080, localhost:11434, a UNIX socket path) "
               "that speaks the OpenAI-compatible chat-completions interface, or none; file requests are read and "
               "carried out by code first, or, with --files-by-model, left to the model's planner; answers every approval "
               "with the given word (no by default); prints every event, then the receipt, as JSON lines. With "
               "--web FILE (see below) the web tools go online",
               ostrin::dev::runEngine},
    Subcommand{"undo", "undo --home DIR [--roots A,B,...] [--trash system] RUN-ID",
               "puts the run back from its journal in DIR/.ostrin/Undo and prints {\"restored\": [changes]}, or "
               "the sentence of why not and exits 1",
               ostrin::dev::undoEngine},
    Subcommand{"vitals", "vitals",
               "prints one complete reading of this machine (processor, memory, disk, power, heat, graphics, "
               "network, the busiest and heaviest processes, the apps in use, who keeps it awake) as JSON; "
               "figures the machine does not give are left out",
               ostrin::dev::runVitals},
    Subcommand{"checkup", "checkup --home DIR",
               "prints the quick and then the full check-up of this machine as JSON: {\"quick\": {\"findings\", "
               "\"score\", \"sections\"}, \"full\": {…}}; the full one keeps its score in "
               "DIR/.ostrin/Health/checkups.json and reads DIR's own startup items",
               ostrin::dev::runCheckup},
    Subcommand{"sandbox", "sandbox prepare DIR",
               "makes DIR ready as a sandbox: DIR/.ostrin owner-only with its Holding folder and network ledger, "
               "and DIR's Desktop, Documents and Downloads; prints them as JSON. A folder that may not be a "
               "sandbox (a home, a folder holding one, one in a home's Library, .config, .local, .cache, Desktop, "
               "Documents or Downloads, a system folder, another account's, or one whose links lead out) is "
               "refused with the sentence why",
               ostrin::dev::prepareSandbox},
    Subcommand{"seed-health", "seed-health SUPPORT",
               "writes a made-up week of health record into SUPPORT/Health (a sandbox's support folder, "
               "DIR/.ostrin) and prints {\"seeded\": sentence}; a home, a folder holding one, one in a home's "
               "data folder, or a folder that already holds a record is refused with the sentence why",
               ostrin::dev::seedHealth},
    Subcommand{"live", "live --sandbox DIR [--web FILE]",
               "assembles the live system on the sandbox DIR as the application would with every agent switch off "
               "and prints it as JSON: each stage real or absent with its detail, the notes, the tools that "
               "survived and their domains, the request readers, online or not, the outside sources offered, the "
               "model and decision model, which parts of the Mac are made up (standIns: the Mac, the processes' "
               "scene, the readings) and whether there is a storage overview. With --web FILE (see below) the sandbox goes online",
               ostrin::dev::showLive},
};

void printUsage(std::ostream& out) {
  out << "usage: ostrin-dev <subcommand> [arguments]\n\nsubcommands:\n";
  for (const auto& command : subcommands) out << "  " << command.usage << "\n      " << command.summary << "\n";
  out << "  help\n      prints this text\n";
  out << "\nweb settings (run and live --web FILE): a JSON object, every key optional:\n"
         "  {\"site\": \"https://PRODUCT-SITE/\", \"searchRelay\": \"https://RELAY/\",\n"
         "   \"encyclopedia\": {\"wikipedia\": \"https://…/w/api.php\", \"wikidata\": \"https://…/w/api.php\",\n"
         "                    \"entityPages\": \"https://…/wiki/\", \"pictureHosts\": [\"HOST\"]}}\n"
         "  With them, the web tools go online through the network door, each request written first to\n"
         "  DIR/.ostrin/egress-ledger.jsonl, once the sandbox's DIR/.ostrin/web-access holds \"allowed\".\n"
         "  Without \"site\" nothing goes online; without \"searchRelay\" search says it is not set up;\n"
         "  without \"encyclopedia\" there is no look_up.\n";
  out << "\nmodel script (run --model-script FILE): a JSON object, every key optional:\n"
         "  {\"name\": \"scripted\", \"contextSize\": 4096, \"availability\": \"ready\", \"delayMilliseconds\": 0,\n"
         "   \"answers\": [ANSWER, ...], \"byPurpose\": {\"PURPOSE\": [ANSWER, ...], ...}}\n"
         "  ANSWER is {\"value\": TEXT-OR-JSON} (a guided answer is its JSON), {\"pieces\": [\"Hel\", \"lo\"]} (a\n"
         "  text streamed in pieces) or {\"failure\": {\"rateLimited\": {}}} (a model error by its case), each\n"
         "  with an optional \"delayMilliseconds\". A model call takes the next answer listed under its purpose\n"
         "  (the purpose its modelCallStarted event names: \"route\", \"plan\", \"bind move_files\", \"compose\"\n"
         "  ...), else the next of \"answers\"; a call with none left fails.\n";
  out << "\nmade-up apps (tool and run --apps FILE): a JSON list of apps, each\n"
         "  {\"name\": \"Safari\", \"id\": \"org.example.Safari.desktop\", \"system\": false, \"running\": true,\n"
         "   \"front\": true, \"hidden\": false, \"opens\": [\"html\"], \"staysOpen\": false}; only \"name\" is\n"
         "  needed. A running app stays open when asked to quit only with \"staysOpen\".\n";
  out << "\nmade-up processes (tool --processes FILE): a JSON object\n"
         "  {\"readings\": [READING, ...], \"refuses\": [PID, ...]}; the load tools take the readings in turn (the\n"
         "  last one stays). READING is {\"processor\": 0.9, \"memoryUsed\": BYTES, \"memoryTotal\": BYTES,\n"
         "  \"pressure\": \"normal\", \"thermal\": \"nominal\", \"processes\": [{\"pid\": 300, \"started\": 1300,\n"
         "  \"name\": \"sync\", \"command\": \"sync\", \"path\": \"/opt/sync\", \"isMine\": true, \"cpuPercent\": 80,\n"
         "  \"memoryBytes\": 1000, \"isBackground\": false}]}; \"performance\" and \"thermal\" may be left out.\n"
         "  Moves of the pids under \"refuses\" are refused; others last for the one run.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    printUsage(std::cerr);
    return 2;
  }
  const std::string_view name = arguments.front();
  if (name == "help" || name == "--help" || name == "-h") {
    printUsage(std::cout);
    return 0;
  }
  for (const auto& command : subcommands) {
    if (command.name != name) continue;
    try {
      return command.run(ostrin::dev::Arguments(arguments).subspan(1));
    } catch (const std::exception& error) {
      std::cerr << "ostrin-dev " << name << ": " << error.what() << "\n";
      return 1;
    }
  }
  std::cerr << "ostrin-dev: there is no subcommand \"" << name << "\". Run \"ostrin-dev help\" for the list.\n";
  return 2;
}
