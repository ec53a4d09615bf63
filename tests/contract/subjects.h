// The subjects of this build: the fake, and the services of the system it runs on.
#pragma once

#include "contract/fake_subject.h"
#ifdef _WIN32
#include "contract/win32_subject.h"
#else
#include "contract/posix_subject.h"
#endif

namespace assistant::testing {

#ifdef _WIN32
using SystemSubject = Win32Subject;
#else
using SystemSubject = PosixSubject;
#endif

}  // namespace assistant::testing
