#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// While alive, the calling thread works without the two capabilities that let
// root open any file whatever its mode, so a test run as root meets a file it
// may not read (mode 200) as anyone else does. They come back when it goes.
// active() is false where they could not be dropped; a test then checks
// whether the file is really unreadable before it relies on it.
class NoFileOverride {
public:
    NoFileOverride()
    {
#ifdef Q_OS_LINUX
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
#endif
    }
    ~NoFileOverride()
    {
#ifdef Q_OS_LINUX
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
#endif
    }
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;

    bool active() const
    {
        return active_;
    }

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
#endif
    bool active_ = false;
};
