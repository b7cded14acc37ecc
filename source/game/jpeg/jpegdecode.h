#pragma once
// DecodeJpeg: decodes a colour JPEG from a framework stream straight into an image sink.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "game/jpeg/imagedata.h"

/// Reads from the stream's position and leaves the stream open. True when the whole image was
/// decoded as RGB rows into the sink; false, with a warning naming the problem, for a closed or
/// unreadable stream, a missing sink, an image without three colour components, a size the sink
/// refuses, and for damaged or truncated data: a bad picture is refused, never fatal.
bool DecodeJpeg(const F::Ptr<F::Io::Stream>& stream, F::ImageData* sink);
