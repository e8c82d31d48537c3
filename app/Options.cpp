/*
 * Turns the command line into a GameOptions and holds the help text. ParseOptions walks the
 * arguments once from left to right, writing into the result as it goes, so a repeated option
 * keeps its last value. The first bad argument stops it with error set and the earlier options
 * already filled in, so callers must look at error before using options. Numbers are range-checked
 * here; the autoplay, perf-run and monkey strings are stored as given.
 */
#include "Options.h"

#include <charconv>
#include <cmath>

namespace {
// The whole string must be a finite number: "20s" fails since only two of its three characters are
// used, and isfinite turns away "inf" and "nan", which stod accepts. Empty or out-of-range text
// throws and gives false.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
// from_chars takes no leading space or plus sign and reports overflow through ec; the end check
// rejects "12x". On an error out is left as it was, so callers must test the result before reading
// it.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// The defaults quoted here, 20 seconds and seed 1, repeat those in GameOptions and must be changed
// along with them.
std::string UsageText() {
    return "usage: game [options]\n"
           "\n"
           "With a display, opens the game window. Without one (or with --headless) the game runs on a\n"
           "simulated clock and prints what happens.\n"
           "\n"
           "  --headless          run without a window, on the simulated clock\n"
           "  --seconds S         headless: run S seconds of game time from the splash (default 20)\n"
           "  --data-dir DIR      folder for the profile, save files and logs\n"
           "                      (default $XDG_DATA_HOME/drivegame or ~/.local/share/drivegame)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --screenshot FILE   window: write the window's image as PNG after the last frame\n"
           "  --frames N          window: run N frames, then quit\n"
           "  --bench-frames N    window: run N frames and print frame-time percentiles\n"
           "  --autoplay MODE:N   headless: play level N of MODE (stunts, megastunts, parking) with the "
           "scripted driver;\n"
           "                      city:roam drives a lap of the city, city:chase runs the police chase,\n"
           "                      city:taxi drives a taxi job, city:speedcam passes speed cameras\n"
           "  --car N             autoplay: drive car N of the garage instead of the profile's car\n"
           "  --perf-run CAR      headless: measure a car (index, name or all): top speed, 0-100 km/h,\n"
           "                      braking, skid-pad grip, a lap of the test loop\n"
           "  --launch-time       print the time from start to the first drawn menu frame, then quit\n"
           "  --monkey SEED:N     headless: N random presses of visible buttons and random driving\n"
           "                      across every scene; checks the balances and the selected car after each\n"
           "  --trace-saves       print each profile transaction as it is written and once it is in\n"
           "  --help              show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    GameOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it as an option.
        // Whatever follows is taken, even text that starts with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--launch-time") {
            o.launchTime = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                r.error = "--seconds needs a number of seconds of at least 0, not '" + v + "'";
                return r;
            }
            // Tells an explicit --seconds 20 apart from the default 20.
            o.secondsGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return r;
            // ParseInt runs first because n has no value until it succeeds; the upper limit keeps
            // the cast to 32 bits exact.
            if (!ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFLL) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--frames" || a == "--bench-frames") {
            long long n;
            if (!value(v)) return r;
            // Both frame options share this check; the cap of 10000000 fits an int, so the cast
            // below loses nothing.
            if (!ParseInt(v, n) || n < 1 || n > 10000000) {
                r.error = a + " needs a whole number of frames of at least 1, not '" + v + "'";
                return r;
            }
            (a == "--frames" ? o.frames : o.benchFrames) = static_cast<int>(n);
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return r;
        } else if (a == "--car") {
            long long n;
            if (!value(v)) return r;
            if (!ParseInt(v, n) || n < 0 || n > 1000) {
                r.error = "--car needs a vehicle index from 0, not '" + v + "'";
                return r;
            }
            o.car = static_cast<int>(n);
        } else if (a == "--perf-run") {
            if (!value(o.perfRun)) return r;
        } else if (a == "--monkey") {
            if (!value(o.monkey)) return r;
        } else if (a == "--trace-saves") {
            o.traceSaves = true;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}
