// The waits of the screens for keys: they poll, let the platform handle its messages,
// and present nothing.
#pragma once

// While Space is held, poll again: the press that opened a screen is not taken as a choice.
void WaitWhileSpaceHeld();
// Until Space, V or X is pressed.
void WaitForChoiceKey();
// Until Space, V and X are all released.
void WaitUntilChoiceKeysReleased();
