/*
 * Keeps one shared hook record, constructed when first asked for.
 */
#include "shell/dev_hooks.h"

DevHooks& TheDevHooks() {
  static DevHooks hooks;
  return hooks;
}
