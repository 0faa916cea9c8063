// Test access to the media layer: a hook that sees every command before it is interpreted.
#pragma once

#include <functional>
#include <string>

namespace media {

// Called with every command string and with "play memory lifeUpSound" for the memory wave.
// Returning true means the hook answered: *result goes back to the caller (a reply may be
// written into *reply) and the command is not interpreted. nullptr removes the hook.
using CommandHook = std::function<bool(const std::string& command, std::string* reply, int replyLen, int* result)>;
void SetCommandHook(CommandHook hook);

// True while a real audio device pulls the mix.
bool AudioDeviceOpen();

}  // namespace media
