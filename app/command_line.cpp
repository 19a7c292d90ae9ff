/*
 * Turns the program's arguments into a CommandLine and writes the help text, both from one static
 * table. Each entry of the table pairs an option's name with its value placeholder, its help line
 * and a function that checks and stores the value. ParseCommandLine looks up each argument there
 * and stops at the first one it can't accept; rules that involve several options are checked only
 * after the loop, so the options may come in whatever order. Usage walks the same table and then
 * the mode table.
 */
#include "app/command_line.h"

#include "game/gameplay/mode_table.h"

#include <charconv>
#include <functional>
#include <map>

namespace vt {
namespace {

// The whole text has to be the number: from_chars stops at the x of "12x", so ptr differs from end
// and the text is refused. Empty text, a leading space or plus sign and a number too large for T
// fail through ec.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A whole number or, for doubles, a finite one ("nan" and "inf" parse) within [low, high].
template <class T> bool ParseInRange(const std::string& text, T low, T high, T& out) {
    // Parsed into a local so that `out` keeps its default when the text is refused; "12x" would
    // already have written 12 to it.
    T value;
    // The range test is written as a negated "inside" because every comparison with NaN is false:
    // `value < low || value > high` would let "nan" through.
    if (!ParseNumber(text, value) || !(value >= low && value <= high)) return false;
    out = value;
    return true;
}

// Longest run --seconds may ask for: a day, simulated or real.
constexpr double kMaxSeconds = 86400;

// One row of the option table. Whether valueName is null decides if the parser takes a value for
// the option or refuses one.
struct Option {
    const char* valueName; // null for a flag
    const char* help;
    // Returns false to refuse the value, which ends the parse. A flag gets an empty string and
    // returns the true it has just stored.
    std::function<bool(CommandLine&, const std::string&)> apply;
};

// Built on the first call and shared by parser and help. The map sorts by name, so the help lists
// the options alphabetically, whatever their order below.
const std::map<std::string, Option>& Options() {
    static const std::map<std::string, Option> options{
        {"--headless",
         {nullptr, "run without window or sound device on a simulated clock",
          [](CommandLine& c, const std::string&) { return c.headless = true; }}},
        {"--data-dir",
         {"DIR", "keep the save file and preferences in DIR",
          [](CommandLine& c, const std::string& v) { return !(c.dataDir = v).empty(); }}},
        {"--content",
         {"DIR", "read the game's content from DIR",
          [](CommandLine& c, const std::string& v) { return !(c.contentDir = v).empty(); }}},
        {"--seconds",
         {"S", "end after S seconds, 0 to 86400 (simulated seconds when headless)",
          [](CommandLine& c, const std::string& v) {
              // A local stands in because c.seconds is an optional: it stays empty unless the
              // value is accepted, which keeps "--seconds 0" apart from no --seconds.
              double s;
              if (!ParseInRange(v, 0.0, kMaxSeconds, s)) return false;
              c.seconds = s;
              return true;
          }}},
        {"--fps",
         {"N", "simulated frames per second when headless, 1 to 1000 (default 30)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 1, 1000, c.fps); }}},
        {"--no-interface",
         {nullptr, "draw the world without the on-screen interface (its controls still take --tap)",
          [](CommandLine& c, const std::string&) { return c.noInterface = true; }}},
        {"--steady-clock",
         {nullptr,
          "in the window, advance every frame by 1/--fps seconds, whatever it took (repeatable screenshots)",
          [](CommandLine& c, const std::string&) { return c.steadyClock = true; }}},
        {"--seed",
         {"N", "seed the game's random generator",
          [](CommandLine& c, const std::string& v) {
              // from_chars accepts no minus sign for an unsigned type, so "-1" is refused instead
              // of wrapping to a huge seed.
              unsigned long long s;
              if (!ParseNumber(v, s)) return false;
              c.seed = s;
              return true;
          }}},
        {"--scene",
         {"N", "start at scene build index N, 0 to 999 (default 0)",
          [](CommandLine& c, const std::string& v) {
              // Scene 0 is a real choice, so the field is an optional and not a number with 0 for
              // "not asked"; StartScene relies on the difference.
              int n;
              if (!ParseInRange(v, 0, 999, n)) return false;
              c.scene = n;
              return true;
          }}},
        {"--mode",
         {"M", "play mode M at once (the modes are listed below)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 1, 99, c.mode); }}},
        {"--level",
         {"L", "play level L of the mode (default 1)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 1, 999, c.level); }}},
        {"--tap",
         {"PATH", "tap the on-screen control at PATH once the game runs (repeatable; for screenshots)",
          [](CommandLine& c, const std::string& v) {
              // Repeats add up here, where a repeated option elsewhere overwrites; the taps later
              // run in this order.
              c.taps.push_back(v);
              return !v.empty();
          }}},
        {"--autoplay",
         {nullptr,
          "let the autopilot play the level of --mode/--level to its end (in the window, or headless)",
          [](CommandLine& c, const std::string&) { return c.autoplay = true; }}},
        {"--offers",
         {"yes|no", "whether the autopilot takes the rewarded offers or refuses them (default no)",
          [](CommandLine& c, const std::string& v) {
              // Other spellings, "Yes" included, are errors and do not count as a no.
              if (v != "yes" && v != "no") return false;
              c.acceptOffers = v == "yes";
              return true;
          }}},
        {"--from-menu",
         {nullptr,
          "with --autoplay: start at the splash and choose the level through the menu as a player does",
          [](CommandLine& c, const std::string&) { return c.fromMenu = true; }}},
        {"--bus",
         {"N",
          "with --autoplay --from-menu: buy bus N in the store when the coins suffice (else drive an owned "
          "one)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 0, 5, c.bus); }}},
        {"--screenshot",
         {"FILE", "run in the window, write the last frame to FILE (PNG) and exit",
          [](CommandLine& c, const std::string& v) { return !(c.screenshot = v).empty(); }}},
        {"--width",
         {"W", "window width in pixels (default 1280)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 64, 16384, c.width); }}},
        {"--height",
         {"H", "window height in pixels (default 720)",
          [](CommandLine& c, const std::string& v) { return ParseInRange(v, 64, 16384, c.height); }}},
        {"--fullscreen",
         {nullptr, "fill the screen",
          [](CommandLine& c, const std::string&) { return c.fullScreen = true; }}},
        {"--verbose",
         {nullptr, "show every log line on standard error, not only warnings and errors",
          [](CommandLine& c, const std::string&) { return c.verbose = true; }}},
        {"--validate",
         {nullptr,
          "check every scene and level of the content without driving; exit 0 clean, 1 findings, 2 "
          "unreadable",
          [](CommandLine& c, const std::string&) { return c.validate = true; }}},
        {"--help",
         {nullptr, "print this help and exit",
          [](CommandLine& c, const std::string&) { return c.help = true; }}},
        {"--version",
         {nullptr, "print the version and exit",
          [](CommandLine& c, const std::string&) { return c.version = true; }}},
    };
    return options;
}

} // namespace

std::string Usage() {
    std::string text = "usage: vantorra [options]\n\noptions:\n";
    for (const auto& [name, option] : Options()) {
        std::string left = name + (option.valueName ? std::string(" ") + option.valueName : "");
        // Pads the left column to 18 characters: "--seconds S" has 11 and gets 7 spaces. The size
        // is tested first because the subtraction is unsigned and would wrap for longer text,
        // which gets a single space.
        text += "  " + left + std::string(left.size() < 18 ? 18 - left.size() : 1, ' ') + option.help + "\n";
    }
    text += "\nmodes (--mode M --level L):\n";
    for (const vantorra::ModeInfo& mode : vantorra::ModeTable::All())
        text += "  " + std::to_string(vantorra::ModeNumber(mode.mode)) + " " + mode.name + ": levels 1 to " +
                std::to_string(mode.levels) + "\n";
    return text;
}

std::string VersionLine() {
    return std::string("vantorra ") + VT_VERSION;
}

// Expects the arguments without the program's name. After an error the options read so far remain
// in the result, so callers must look at `error` before acting on them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits "--name=value" at the first '=', so "--data-dir=a=b" gives the value "a=b". The
        // value is copied out before the name is cut short.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Options().find(name);
        if (it == Options().end()) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        const Option& option = it->second;
        // Tests inlineValue and not value.empty(): "--data-dir=" has a value, an empty one, which
        // apply refuses, and must not swallow the next argument.
        if (option.valueName && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value (" + option.valueName + ")";
                return result;
            }
            // The next argument is taken whatever it looks like: "--data-dir --headless" names a
            // folder "--headless". Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        } else if (!option.valueName && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        if (!option.apply(result.options, value)) {
            result.error = "invalid value '" + value + "' for " + name;
            return result;
        }
    }
    // Whether the mode and the level exist is known once the content is: the game checks them.
    const CommandLine& c = result.options;
    // Zero for mode and level and -1 for bus mean "not given"; the ranges in the table keep those
    // values from being typed. Bus 0 can be chosen, hence its -1. Only the first broken rule is
    // reported.
    if (c.level && !c.mode)
        result.error = "--level needs --mode";
    else if (c.autoplay && !c.mode)
        result.error = "--autoplay needs --mode";
    else if (c.fromMenu && !c.autoplay)
        result.error = "--from-menu needs --autoplay";
    else if (c.bus >= 0 && !c.fromMenu)
        result.error = "--bus needs --autoplay --from-menu";
    else if (c.validate && (c.mode || c.autoplay || !c.screenshot.empty()))
        result.error = "--validate cannot be combined with --mode, --autoplay or --screenshot";
    return result;
}

} // namespace vt
