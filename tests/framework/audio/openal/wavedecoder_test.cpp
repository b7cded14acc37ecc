// F::Audio::WaveDecoder: WAV and Ogg Vorbis files decode to their samples, loop by rewinding,
// and damaged files are refused.
#include "framework/audio/openal/wavedecoder.h"

#include "framework/io/iodevice.h"
#include "framework/io/memorystream.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include "../audiotestfiles.h"
#include "oggwriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using F::Ptr;
using F::Audio::WaveDecoder;

namespace
{
Ptr<F::Io::Stream> StreamOf(const std::string& bytes)
{
  // Empty input skips the Write, giving an empty open stream.
  Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  if (!bytes.empty())
    stream->Write(bytes.data(), static_cast<int>(bytes.size()));
  // Rewound so the decoder reads from the first byte.
  stream->SeekToBegin();
  return Ptr<F::Io::Stream>(stream);
}

std::vector<int16_t> DecodeAll(WaveDecoder& decoder)
{
  std::vector<int16_t> all;
  // Room for 1000 frames of every channel.
  std::vector<int16_t> chunk(1000 * decoder.Channels());
  // Read takes and returns frames, not samples; the loop ends at the first count of zero or less.
  for (int read; (read = decoder.Read(chunk.data(), 1000)) > 0;)
    all.insert(all.end(), chunk.begin(), chunk.begin() + read * decoder.Channels());
  return all;
}
} // namespace

TEST(WaveDecoder, AWavFileDecodesToItsSamplesAndRewinds)
{
  const std::vector<int16_t> samples = AudioTest::TwoTones(2500);
  // 22050 Hz shows that the rate comes from the header.
  std::unique_ptr<WaveDecoder> decoder = WaveDecoder::Open(StreamOf(AudioTest::MakeWav(2, 22050, samples)), "t.wav");
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->Channels(), 2);
  EXPECT_EQ(decoder->SampleRate(), 22050);
  EXPECT_EQ(decoder->Frames(), 2500);
  EXPECT_EQ(DecodeAll(*decoder), samples);
  // Rewind returns to the first frame, so a second pass gives the same samples.
  ASSERT_TRUE(decoder->Rewind());
  EXPECT_EQ(DecodeAll(*decoder), samples);
}

TEST(WaveDecoder, EightBitSamplesWidenAroundTheirMiddle)
{
  std::string wav = AudioTest::MakeWav(1, 8000, {0, 0});
  // The same header for one channel of 8 bits: block align 1, 8 bits, 4 bytes of data.
  wav[32] = 1;
  wav[34] = 8;
  // Byte rate 0x1F40 = 8000: one byte per frame at 8000 Hz.
  wav[28] = 0x40;
  wav[29] = 0x1F;
  wav += std::string(1, '\0');
  wav.replace(44, 4, std::string("\x00\x80\xFF\x01", 4));
  // Four data bytes, four 8-bit frames.
  wav[40] = 4;
  std::unique_ptr<WaveDecoder> decoder = WaveDecoder::Open(StreamOf(wav), "8.wav");
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->Frames(), 4);
  // Unsigned 8-bit samples are centred on 0x80 and shifted up 8 bits: 0x00 gives -32768, 0x80
  // gives 0, 0xFF gives (255 - 128) * 256 = 32512, 0x01 gives -32512.
  EXPECT_EQ(DecodeAll(*decoder), (std::vector<int16_t>{-32768, 0, 32512, -32512}));
}

TEST(WaveDecoder, AnOggVorbisFileDecodesToItsLengthAndLevel)
{
  TestSupport::TempFolder folder;
  std::vector<float> samples;
  // The same tones as floats, the input the Ogg writer takes.
  for (int16_t s : AudioTest::TwoTones(44100))
    samples.push_back(s / 32768.0f);
  ASSERT_TRUE(SoundSynth::WriteOggVorbis(folder / "t.ogg", samples, 2, 44100, 0.4f));
  std::unique_ptr<WaveDecoder> decoder = WaveDecoder::Open(StreamOf(folder.Read("t.ogg")), "t.ogg");
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->Channels(), 2);
  // The frame count must come out exact, despite the lossy codec.
  EXPECT_EQ(decoder->Frames(), 44100);
  const std::vector<int16_t> decoded = DecodeAll(*decoder);
  ASSERT_EQ(decoded.size(), samples.size());
  // Lossy, but a 440 Hz tone stays within a few percent of its samples.
  double error = 0;
  for (size_t i = 0; i < decoded.size(); ++i)
    error = std::max(error, std::abs(decoded[i] / 32768.0 - samples[i]));
  EXPECT_LT(error, 0.05);
  ASSERT_TRUE(decoder->Rewind());
  // After Rewind the whole length decodes again.
  EXPECT_EQ(DecodeAll(*decoder).size(), samples.size());
}

TEST(WaveDecoder, DamagedFilesAreRefusedWithAWarning)
{
  std::string truncated = AudioTest::MakeWav(1, 44100, std::vector<int16_t>(100, 5));
  std::string floatFormat = truncated;
  // Offset 20 is the WAV format tag: 3 is IEEE float in place of 1 for PCM.
  floatFormat[20] = 3;
  std::string threeChannels = truncated;
  // Offset 22 is the channel count.
  threeChannels[22] = 3;
  // Empty data, signature alone, RIFF with no chunks, data with no fmt chunk, float samples, three
  // channels, bare and junk Ogg signatures, a header cut at 30 bytes and an MP3 tag; each is
  // refused and warns.
  const std::string cases[] = {"", "RIFF", "RIFF\x04\0\0\0WAVE", "RIFF\x10\0\0\0WAVEdata\x08\0\0\0abcdefgh",
                               floatFormat, threeChannels, "OggS", "OggS\0\x02" + std::string(60, 'x'),
                               truncated.substr(0, 30), "ID3 mp3"};
  TestSupport::FakeConsole console;
  for (const std::string& bytes : cases)
  {
    SCOPED_TRACE(bytes);
    console.seen.clear();
    EXPECT_FALSE(WaveDecoder::Open(StreamOf(bytes), "x"));
    EXPECT_FALSE(console.seen.empty());
  }
}
