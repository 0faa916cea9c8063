// The synthesiser's calls in a build without FluidSynth (SOSHOJIN_FLUIDSYNTH=OFF): no
// synthesiser can ever be made, so the mixer and the sequencer keep time without one and play
// the songs from their PCM rendered at build time (song_store.h); none of the calls below past
// new_fluid_settings is ever reached.
#pragma once

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

enum { FLUID_OK = 0, FLUID_FAILED = -1 };
enum { FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG };

inline void fluid_set_log_function(int, void*, void*) {}
inline fluid_settings_t* new_fluid_settings() { return nullptr; }
inline void delete_fluid_settings(fluid_settings_t*) {}
inline int fluid_settings_setnum(fluid_settings_t*, const char*, double) { return FLUID_FAILED; }
inline int fluid_settings_setint(fluid_settings_t*, const char*, int) { return FLUID_FAILED; }
inline int fluid_settings_dupstr(fluid_settings_t*, const char*, char**) { return FLUID_FAILED; }
inline void fluid_free(void*) {}
inline fluid_synth_t* new_fluid_synth(fluid_settings_t*) { return nullptr; }
inline void delete_fluid_synth(fluid_synth_t*) {}
inline int fluid_synth_sfload(fluid_synth_t*, const char*, int) { return FLUID_FAILED; }
inline int fluid_synth_pin_preset(fluid_synth_t*, int, int, int) { return FLUID_FAILED; }
inline int fluid_synth_unpin_preset(fluid_synth_t*, int, int, int) { return FLUID_FAILED; }
inline int fluid_synth_system_reset(fluid_synth_t*) { return FLUID_FAILED; }
inline int fluid_synth_get_active_voice_count(fluid_synth_t*) { return 0; }
inline void fluid_synth_set_sample_rate(fluid_synth_t*, float) {}
inline int fluid_synth_all_sounds_off(fluid_synth_t*, int) { return FLUID_FAILED; }
inline int fluid_synth_all_notes_off(fluid_synth_t*, int) { return FLUID_FAILED; }
inline int fluid_synth_unset_program(fluid_synth_t*, int) { return FLUID_FAILED; }
inline int fluid_synth_cc(fluid_synth_t*, int, int, int) { return FLUID_FAILED; }
inline int fluid_synth_noteon(fluid_synth_t*, int, int, int) { return FLUID_FAILED; }
inline int fluid_synth_noteoff(fluid_synth_t*, int, int) { return FLUID_FAILED; }
inline int fluid_synth_key_pressure(fluid_synth_t*, int, int, int) { return FLUID_FAILED; }
inline int fluid_synth_channel_pressure(fluid_synth_t*, int, int) { return FLUID_FAILED; }
inline int fluid_synth_pitch_bend(fluid_synth_t*, int, int) { return FLUID_FAILED; }
inline int fluid_synth_program_change(fluid_synth_t*, int, int) { return FLUID_FAILED; }
inline int fluid_synth_write_float(fluid_synth_t*, int, void*, int, int, void*, int, int) { return FLUID_FAILED; }
