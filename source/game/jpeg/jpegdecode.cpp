#include "game/jpeg/jpegdecode.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace
{
constexpr int BufferSize = 4096;
/// Far above what the game's largest picture needs (a 1280 x 800 splash needs about 6 MB).
constexpr long MaxDecoderMemory = 128L * 1024 * 1024;

struct Source
{
  jpeg_source_mgr manager;
  F::Io::Stream* stream;
  JOCTET* buffer;
  int bufferSize;
};

struct ErrorManager
{
  jpeg_error_mgr manager;
  jmp_buf jumpBuffer;
  bool damaged;
};

void OutputMessage(j_common_ptr info)
{
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  F::Warning("JPEG refused: %s", text);
}

[[noreturn]] void ErrorExit(j_common_ptr info)
{
  // Damaged data already has its one warning.
  if (!reinterpret_cast<ErrorManager*>(info->err)->damaged)
    OutputMessage(info);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jumpBuffer, 1);
}

/// A warning means damaged data (a corrupt or truncated picture): the first one is reported
/// and the picture refused once decoding has ended.
void EmitMessage(j_common_ptr info, int level)
{
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && !errors->damaged)
  {
    errors->damaged = true;
    OutputMessage(info);
  }
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
  auto* source = reinterpret_cast<Source*>(info->src);
  int count = source->stream->Read(source->buffer, source->bufferSize);
  if (count <= 0)
  {
    // The data ends early: an end-of-image marker lets libjpeg finish (with its warning).
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    count = 2;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = static_cast<size_t>(count);
  return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
  if (count < 1)
    return;
  auto* source = reinterpret_cast<Source*>(info->src);
  if (static_cast<size_t>(count) <= source->manager.bytes_in_buffer)
  {
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= static_cast<size_t>(count);
    return;
  }
  const int64_t ahead = static_cast<int64_t>(count) - static_cast<int64_t>(source->manager.bytes_in_buffer);
  source->manager.next_input_byte = nullptr;
  source->manager.bytes_in_buffer = 0;
  // A stream that cannot move forward cannot skip the segment: the picture is refused.
  if (source->stream->Seek(ahead, F::Io::Stream::Current) == -1)
    ERREXIT(info, JERR_FILE_READ);
}
} // namespace

bool DecodeJpeg(const F::Ptr<F::Io::Stream>& stream, F::ImageData* sink)
{
  if (!stream.IsValid() || !stream->IsOpen() || !stream->IsReadable() || sink == nullptr)
    return false;
  F::Ptr<F::Io::Stream> held = stream;
  jpeg_decompress_struct info = {};
  ErrorManager errors = {};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = &ErrorExit;
  errors.manager.output_message = &OutputMessage;
  errors.manager.emit_message = &EmitMessage;
  Source source = {};
  source.stream = held.Get();
  source.bufferSize = BufferSize;
  // Everything the jump back may meet is set before the jump point.
  JOCTET* volatile buffer = nullptr;
  if (setjmp(errors.jumpBuffer) != 0)
  {
    jpeg_destroy_decompress(&info);
    if (buffer != nullptr)
      F::Memory::Free(F::Memory::TempHeap, buffer);
    return false;
  }
  jpeg_create_decompress(&info);
  buffer = static_cast<JOCTET*>(F::Memory::Alloc(F::Memory::TempHeap, BufferSize));
  source.buffer = buffer;
  source.manager.init_source = &InitSource;
  source.manager.fill_input_buffer = &FillInputBuffer;
  source.manager.skip_input_data = &SkipInputData;
  source.manager.resync_to_restart = &jpeg_resync_to_restart;
  source.manager.term_source = &TermSource;
  source.manager.next_input_byte = nullptr;
  source.manager.bytes_in_buffer = 0;
  info.src = &source.manager;
  // A header may claim any size: a picture whose decoding would need more than this is refused
  // by libjpeg instead of taking the machine's memory.
  info.mem->max_memory_to_use = MaxDecoderMemory;
  jpeg_read_header(&info, TRUE);
  // Colour pictures only, as RGB; anything else (greyscale, CMYK) would not fit the sink's rows.
  info.out_color_space = JCS_RGB;
  // The sink decides on the size before libjpeg allocates anything for the picture.
  jpeg_calc_output_dimensions(&info);
  if (info.output_components != 3 || info.jpeg_color_space == JCS_GRAYSCALE ||
      !sink->SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height)))
  {
    F::Warning("JPEG refused: a picture of %u x %u pixels with %d colour components does not fit.",
               static_cast<unsigned>(info.output_width), static_cast<unsigned>(info.output_height),
               info.num_components);
    jpeg_destroy_decompress(&info);
    F::Memory::Free(F::Memory::TempHeap, buffer);
    return false;
  }
  jpeg_start_decompress(&info);
  JSAMPROW row = sink->GetData();
  const size_t rowBytes = static_cast<size_t>(info.output_components) * info.output_width;
  while (info.output_scanline < info.output_height)
  {
    jpeg_read_scanlines(&info, &row, 1);
    row += rowBytes;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  F::Memory::Free(F::Memory::TempHeap, buffer);
  return !errors.damaged;
}
