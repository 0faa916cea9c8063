#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/key_script.h"
#include "dev/switches.h"

namespace {

bool ParseNumber(const std::string& text, long long& out) {
  if (text.empty()) return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// "N:FILE"
bool ParseFrameFile(const std::string& text, std::pair<long long, std::string>& out) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  long long n;
  if (!ParseNumber(text.substr(0, colon), n) || n < 1) return false;
  out = {n, text.substr(colon + 1)};
  return true;
}

// "N" or "Nb" with N a stage number 1..6 (b only for 1..4).
bool ParseStage(const std::string& text, int& index, bool& alert) {
  std::string digits = text;
  alert = !digits.empty() && digits.back() == 'b';
  if (alert) digits.pop_back();
  long long n;
  if (!ParseNumber(digits, n) || n < 1 || n > 6) return false;
  if (alert && n > 4) return false;
  index = static_cast<int>(n - 1);
  return true;
}

}  // namespace

std::string OptionsHelp() {
  return "Usage: soshojin [options]\n"
         "  --help                  list the options and exit\n"
         "  --scale N               show the 300x400 picture N times enlarged (1 to 8; lowered to fit the desktop)\n"
         "  --mute                  run without opening the audio device\n"
         "  --headless              run with no window, display or audio device, on a virtual clock\n"
         "  --frames N              the close request arrives after the Nth frame\n"
         "  --keys FILE             scripted keys: lines of 'FRAME KEY...' (LEFT RIGHT UP DOWN SPACE X V Z C)\n"
         "  --seed N                seed of the random generator\n"
         "  --shot N:FILE           after frame N, write the picture as PNG\n"
         "  --state N:FILE          after frame N, write the game state as JSON\n"
         "  --workdir DIR           working folder (best-score file)\n"
         "  --frame-times FILE      write the clock time of every present, in ms\n"
         "  --mci-log FILE          write every media command the game sends\n"
         "  --audio-out FILE.wav    headless: write the whole sound mix as a WAV file\n"
         "  --stage N[b]            developer: start in stage N (b: with the special alert)\n"
         "  --invulnerable          developer: the ship takes no damage\n"
         "  --autopilot             developer: a simple bot plays\n"
         "  --compile-stage N[b]    convert stgdata/txtstageN[b].txt into stgdata/stageN[b].std\n"
         "  --compile-stage-file IN.txt OUT.std   convert any stage text\n"
         "  --render-audio IN OUT.wav [SECONDS]   render a song (.mid) or effect (.wav) through the game's mixer\n";
}

bool ParseOptions(int argc, char** argv, RunOptions& o, std::string* error) {
  auto need = [&](int& i, int count) -> bool {
    if (i + count >= argc) {
      *error = std::string("option ") + argv[i] + " needs " + (count == 1 ? "a value" : "two values");
      return false;
    }
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.platform.headless = true;
    } else if (a == "--mute") {
      o.platform.mute = true;
    } else if (a == "--invulnerable") {
      Dev().invulnerable = true;
    } else if (a == "--autopilot") {
      Dev().autopilot = true;
    } else if (a == "--scale") {
      if (!need(i, 1)) return false;
      if (!ParseNumber(argv[++i], n) || n < 1 || n > 8) {
        *error = std::string("--scale needs a whole number from 1 to 8, not '") + argv[i] + "'";
        return false;
      }
      o.platform.scale = static_cast<int>(n);
    } else if (a == "--frames") {
      if (!need(i, 1)) return false;
      if (!ParseNumber(argv[++i], n) || n < 1) {
        *error = std::string("--frames needs a positive whole number, not '") + argv[i] + "'";
        return false;
      }
      o.platform.closeAfterFrames = n;
    } else if (a == "--seed") {
      if (!need(i, 1)) return false;
      if (!ParseNumber(argv[++i], n) || n < 0 || n > 0xFFFFFFFFLL) {
        *error = std::string("--seed needs a whole number from 0 to 4294967295, not '") + argv[i] + "'";
        return false;
      }
      o.platform.seedGiven = true;
      o.platform.seed = static_cast<uint32_t>(n);
    } else if (a == "--keys") {
      if (!need(i, 1)) return false;
      o.platform.keysFile = argv[++i];
      if (!std::filesystem::is_regular_file(o.platform.keysFile)) {
        *error = "the key script '" + o.platform.keysFile + "' does not exist";
        return false;
      }
      std::vector<plat::KeyScriptLine> lines;
      if (!plat::LoadKeyScript(o.platform.keysFile, &lines, error)) return false;
    } else if (a == "--shot" || a == "--state") {
      if (!need(i, 1)) return false;
      std::pair<long long, std::string> frameFile;
      if (!ParseFrameFile(argv[++i], frameFile)) {
        *error = a + " needs FRAME:FILE with a frame number from 1, not '" + argv[i] + "'";
        return false;
      }
      (a == "--shot" ? o.platform.shots : o.states).push_back(frameFile);
    } else if (a == "--workdir") {
      if (!need(i, 1)) return false;
      o.platform.workDir = argv[++i];
      if (!std::filesystem::is_directory(o.platform.workDir)) {
        *error = "the working folder '" + o.platform.workDir + "' does not exist";
        return false;
      }
    } else if (a == "--frame-times") {
      if (!need(i, 1)) return false;
      o.platform.frameTimesFile = argv[++i];
    } else if (a == "--mci-log") {
      if (!need(i, 1)) return false;
      o.platform.mciLogFile = argv[++i];
    } else if (a == "--audio-out") {
      if (!need(i, 1)) return false;
      o.platform.audioOutFile = argv[++i];
    } else if (a == "--stage") {
      if (!need(i, 1)) return false;
      int index;
      bool alert;
      if (!ParseStage(argv[++i], index, alert)) {
        *error = std::string("--stage needs a stage number 1 to 6, or 1b to 4b, not '") + argv[i] + "'";
        return false;
      }
      Dev().startStage = index;
      Dev().startAlert = alert;
    } else if (a == "--compile-stage") {
      if (!need(i, 1)) return false;
      int index;
      bool alert;
      o.compileStage = argv[++i];
      if (!ParseStage(o.compileStage, index, alert)) {
        *error = "--compile-stage needs a stage number 1 to 6, or 1b to 4b, not '" + o.compileStage + "'";
        return false;
      }
    } else if (a == "--compile-stage-file") {
      if (!need(i, 2)) return false;
      o.compileIn = argv[++i];
      o.compileOut = argv[++i];
    } else if (a == "--render-audio") {
      if (!need(i, 2)) return false;
      o.renderAudioIn = argv[++i];
      o.renderAudioOut = argv[++i];
      if (i + 1 < argc && argv[i + 1][0] != '-') o.renderSeconds = std::atof(argv[++i]);
    } else {
      *error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  return true;
}
