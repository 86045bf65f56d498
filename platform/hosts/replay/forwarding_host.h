// A host that hands every call to another one: the base of the hosts that
// wrap a host to keep, give back or look at what passes between it and the kit.
#pragma once

#include "platform/host/host.h"

namespace kit {

// Passes its calls on to one wrapped host and returns the answers unchanged, with no state but the
// reference to it. A derived host overrides the calls it wants to watch or replace, and the others
// go straight through. As the wrapped host is itself known only as a Host, such layers can be
// stacked, each one seeing what the layer below answers.
class ForwardingHost : public Host {
 public:
  // Keeps a reference, not a copy, so the wrapped host must outlive this one.
  explicit ForwardingHost(Host& inner) : inner_(inner) {}

  void BeginProgram(std::string_view name) override { inner_.BeginProgram(name); }
  double Now() override { return inner_.Now(); }
  double StartTimeOfDay() override { return inner_.StartTimeOfDay(); }
  uint32_t Seed() override { return inner_.Seed(); }
  double SleepUntil(const WaitRequest& request, InputState& input) override {
    return inner_.SleepUntil(request, input);
  }
  void Present(const Layer& screen, const Palette& palette) override {
    inner_.Present(screen, palette);
  }
  void PresentText(const TextScreen& text) override { inner_.PresentText(text); }
  int OpenAudio(Mixer& mixer, int rate, std::string& reason) override {
    return inner_.OpenAudio(mixer, rate, reason);
  }
  void CloseAudio() override { inner_.CloseAudio(); }
  void LogEvent(std::string_view kind, std::string_view detail) override {
    inner_.LogEvent(kind, detail);
  }
  void KeepMessageShown(const TextScreen& text) override { inner_.KeepMessageShown(text); }
  void WriteOut(std::string_view text) override { inner_.WriteOut(text); }
  void WriteError(std::string_view text) override { inner_.WriteError(text); }
  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override {
    return inner_.ReadFile(path, bytes);
  }
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) override {
    return inner_.WriteFileAtomic(path, bytes);
  }
  bool ProgramExists(std::string_view name) override { return inner_.ProgramExists(name); }
  std::string FilePlace(std::string_view path, bool saving) override {
    return inner_.FilePlace(path, saving);
  }

 protected:
  // The way an override reaches the wrapped host; calling its own virtual name there instead would
  // recurse.
  Host& Inner() { return inner_; }

 private:
  Host& inner_;
};

}  // namespace kit
