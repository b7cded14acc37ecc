#pragma once
// SplashState: the first state of a normal start. Shows the studio's mark and the title picture
// one after the other on white, each for a few seconds; any input cuts a picture short once it
// has been up for a second. Then requests "Loading".
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/states/statehandler.h"

#include <cstdint>
#include <functional>

class SplashState : public StateHandler
{
  F_DECLARE_CLASS(SplashState);

public:
  static const F::String Name;
  /// Ticks of 100 ns from any fixed origin.
  using Clock = std::function<std::int64_t()>;

  SplashState();
  ~SplashState() override;

  /// Replaces the monotonic clock, so the timing can be driven by a test.
  void SetClock(Clock now) { this->clock = std::move(now); }
  /// The index of the picture shown; -1 before the first frame.
  int Current() const { return this->current; }

  /// The picture's size as fractions of the screen: its pixel size, scaled down with its aspect
  /// kept when it is larger than the screen in either direction.
  struct Fraction
  {
    float width;
    float height;
  };
  static Fraction FitToScreen(float pictureWidth, float pictureHeight, float screenWidth, float screenHeight);

  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;
  F::String OnFrame() override;
  bool OnInput(const irr::SEvent& event) override;

private:
  double Elapsed() const;

  /// The images made on enter, in display order; empty for a picture that could not be read.
  F::Array<F::String> images;
  int current = -1;
  double imageDuration = 5.0;
  double skipDelay = 1.0;
  std::int64_t shownAt = 0;
  /// Input ended the picture; the next frame shows the next one.
  bool cutShort = false;
  Clock clock;
};
