/*
 * Streams 16-bit stereo PCM into a FLAC file through libFLAC and decodes such a file back into
 * memory. Writing goes Open, then Write for each block in order, then Close, whose result covers
 * the whole file, since a failed block is remembered until then. Reading is driven by libFLAC,
 * which calls back with metadata, frames and errors; these share one ReadState, and ReadFlac gives
 * its verdict only after the decoder has finished.
 */
#include "platform/audio/music_flac.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>

#include <vector>

namespace media {

struct FlacWriter::Encoder {
  FLAC__StreamEncoder* encoder = nullptr;
  // Holds one block widened to 32 bits, the sample type libFLAC takes; kept between calls so its
  // storage is reused.
  std::vector<FLAC__int32> buffer;
  bool ok = true;
};

FlacWriter::FlacWriter() = default;

FlacWriter::~FlacWriter() {
  // Close resets encoder_, so this runs only for a writer dropped before Close. The result of
  // finishing is lost here, and the file stays on disk.
  if (encoder_ && encoder_->encoder != nullptr) {
    FLAC__stream_encoder_finish(encoder_->encoder);
    FLAC__stream_encoder_delete(encoder_->encoder);
  }
}

bool FlacWriter::Open(const std::string& path, int rate, int64_t totalFrames, std::string* error) {
  encoder_ = std::make_unique<Encoder>();
  FLAC__StreamEncoder* e = FLAC__stream_encoder_new();
  if (e == nullptr) {
    *error = "out of memory";
    return false;
  }
  encoder_->encoder = e;
  FLAC__stream_encoder_set_channels(e, 2);
  FLAC__stream_encoder_set_bits_per_sample(e, 16);
  FLAC__stream_encoder_set_sample_rate(e, static_cast<unsigned>(rate));
  FLAC__stream_encoder_set_compression_level(e, 5);
  FLAC__stream_encoder_set_total_samples_estimate(e, static_cast<FLAC__uint64>(totalFrames));
  if (FLAC__stream_encoder_init_file(e, path.c_str(), nullptr, nullptr) != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    *error = "cannot create it";
    return false;
  }
  return true;
}

bool FlacWriter::Write(const int16_t* interleaved, int frames) {
  if (!encoder_ || !encoder_->ok) return false;
  // Two values per frame: 4096 frames become 8192 samples.
  encoder_->buffer.assign(interleaved, interleaved + 2 * static_cast<size_t>(frames));
  encoder_->ok = FLAC__stream_encoder_process_interleaved(encoder_->encoder, encoder_->buffer.data(),
                                                          static_cast<unsigned>(frames)) != 0;
  return encoder_->ok;
}

bool FlacWriter::Close() {
  if (!encoder_ || encoder_->encoder == nullptr) return false;
  // Finishing comes first in the condition so that it runs even after a failed Write; it flushes
  // what the encoder still buffers.
  bool ok = FLAC__stream_encoder_finish(encoder_->encoder) != 0 && encoder_->ok;
  FLAC__stream_encoder_delete(encoder_->encoder);
  encoder_.reset();
  return ok;
}

namespace {

struct ReadState {
  SongPcm* out;
  int rate;
  int64_t expected;
  bool bad = false;
};

FLAC__StreamDecoderWriteStatus OnFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const channels[], void* user) {
  auto* s = static_cast<ReadState*>(user);
  const unsigned n = frame->header.blocksize;
  // Checked before anything is appended, so the samples never outgrow the expected length. With
  // 10000 frames expected and 8192 held, a block of 4096 aborts the decoding.
  if (frame->header.channels != 2 || frame->header.bits_per_sample != 16 ||
      s->out->Frames() + static_cast<int64_t>(n) > s->expected) {
    s->bad = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  for (unsigned i = 0; i < n; ++i) {
    s->out->samples.push_back(static_cast<int16_t>(channels[0][i]));
    s->out->samples.push_back(static_cast<int16_t>(channels[1][i]));
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void OnMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* user) {
  auto* s = static_cast<ReadState*>(user);
  if (m->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  const auto& info = m->data.stream_info;
  // A mismatch only sets the flag; decoding carries on and ReadFlac refuses the result at the end.
  if (info.channels != 2 || info.bits_per_sample != 16 || static_cast<int>(info.sample_rate) != s->rate ||
      info.total_samples != static_cast<FLAC__uint64>(s->expected))
    s->bad = true;
}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* user) {
  // libFLAC can resynchronise after an error and still reach the end, so the flag has to outlast
  // the callback.
  static_cast<ReadState*>(user)->bad = true;
}

}  // namespace

bool ReadFlac(const std::string& path, int rate, int64_t expectedFrames, SongPcm* out, std::string* error) {
  out->rate = rate;
  out->samples.clear();
  FLAC__StreamDecoder* d = FLAC__stream_decoder_new();
  if (d == nullptr) {
    *error = "out of memory";
    return false;
  }
  // Must precede the init call, as libFLAC accepts settings only on an uninitialised decoder.
  FLAC__stream_decoder_set_md5_checking(d, true);
  ReadState state{out, rate, expectedFrames};
  bool ok = FLAC__stream_decoder_init_file(d, path.c_str(), OnFrame, OnMetadata, OnError, &state) ==
            FLAC__STREAM_DECODER_INIT_STATUS_OK;
  if (ok) {
    out->samples.reserve(2 * static_cast<size_t>(expectedFrames));
    ok = FLAC__stream_decoder_process_until_end_of_stream(d) != 0;
  }
  // finish() is where the checksum is compared.
  ok = FLAC__stream_decoder_finish(d) != 0 && ok && !state.bad && out->Frames() == expectedFrames;
  FLAC__stream_decoder_delete(d);
  if (!ok) {
    out->samples.clear();
    // clear() alone would keep the reserved storage allocated.
    out->samples.shrink_to_fit();
    *error = "it is damaged or out of date";
  }
  return ok;
}

}  // namespace media
