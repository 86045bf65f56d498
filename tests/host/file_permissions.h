// File permissions that hold for this thread even when the tests run as
// root, whose capabilities would let it write into a read-only folder.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace file_permissions {

// While it lives, the capabilities that override file permissions are out of
// this thread's effective set (they stay permitted, and come back after).
class Obeyed {
 public:
  Obeyed() {
    if (::geteuid() != 0) {
      held_ = true;
      return;
    }
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[cap / 32].effective &= ~(1u << (cap % 32));
    lowered_ = held_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~Obeyed() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
  }
  Obeyed(const Obeyed&) = delete;
  Obeyed& operator=(const Obeyed&) = delete;

  // False when root's capabilities could not be set aside: skip the test.
  bool Held() const { return held_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool held_ = false;
  bool lowered_ = false;
};

}  // namespace file_permissions
