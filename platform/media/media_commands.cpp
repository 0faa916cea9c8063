// The game's entry points to the media layer: command strings and the memory wave.
#include <fstream>
#include <iostream>

#include "platform/media/media_hooks.h"
#include "platform/media/media_session.h"
#include "platform/platform.h"

namespace media {

namespace {

CommandHook& Hook() {
  static CommandHook hook;
  return hook;
}

std::ofstream& CommandLog() {
  static std::ofstream log;
  return log;
}

void LogCommand(const std::string& command) {
  std::ofstream& log = CommandLog();
  if (!log.is_open()) return;
  // Flushed line by line: the program may end at once from anywhere.
  log << command << '\n' << std::flush;
}

}  // namespace

Session& CurrentSession() {
  static Session session;
  return session;
}

void SetCommandHook(CommandHook hook) { Hook() = std::move(hook); }

// Each call starts afresh: a file already open is closed first, and an existing file at path loses
// its contents. After a failed open the stream is not open, so LogCommand drops its lines.
void OpenCommandLog(const std::string& path) {
  std::ofstream& log = CommandLog();
  if (log.is_open()) log.close();
  if (path.empty()) return;
  log.open(path, std::ios::binary | std::ios::trunc);
  if (!log) Warn("cannot write the media command log '" + path + "'; it is not written");
}

void Warn(const std::string& message) { std::cerr << "soshojin: warning: " << message << "\n"; }

}  // namespace media

namespace plat {

// The command is logged first, so the log also holds commands that the hook answers itself. The
// interpreter sees only what the hook lets through; without an interpreter the answer is
// kMciNotOpen.
int MciSendString(const std::string& command, std::string* reply, int replyLen) {
  media::LogCommand(command);
  // Goes back to the caller as it stands if the hook answers true without writing a result.
  int result = media::kMciNotOpen;
  if (media::Hook() && media::Hook()(command, reply, replyLen, &result)) return result;
  media::Session& s = media::CurrentSession();
  if (!s.interpreter) return media::kMciNotOpen;
  return s.interpreter->Send(command, reply, replyLen);
}

void Warn(const std::string& message) { media::Warn(message); }

void PlayMemoryWave(const std::vector<uint8_t>& wavBytes) {
  const std::string line = "play memory lifeUpSound";
  media::LogCommand(line);
  int result = 0;
  // The hook's result is dropped here, as is the false that PlayMemory gives when it did nothing.
  if (media::Hook() && media::Hook()(line, nullptr, 0, &result)) return;
  media::Session& s = media::CurrentSession();
  if (s.interpreter) s.interpreter->PlayMemory(wavBytes);
}

}  // namespace plat
