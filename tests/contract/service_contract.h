// One contract for the system services, held by every implementation of
// platform::SystemServices: the Linux services and the in-memory fake in the
// Linux build, the Windows services and the fake in the Windows build (under
// Wine). Each case is a TYPED_TEST over a "subject", which gives the services
// and what a test needs to set their world up from outside:
//   services()              the implementation under test
//   path(name)              a path in a folder of the test's own
//   write(path, bytes)      a file as another program writes it
//   read(path)              a file's bytes, nothing when there is no file
//   makeFolder(path)
//   holdAsPoster(path)      the mailbox held as a poster of another process
//                           holds it, for as long as the result lives
//   holdAsTaker(path)       the same, as a taker of another process holds it
//   hide(path, attribute)   gives the file the hidden or system attribute;
//                           false where the system has no such attribute
//   settingsKey()           a settings key of the test's own
// A case that holds only where the system can show it asks the subject (hide).
// The subjects of a real system (SystemContract: the fake has no files of its
// own, no threads and no code pages) give besides:
//   secondName(path, other) makes `other` a second name (a hard link) of `path`
//   decode(bytes, codePage), encode(text, codePage)
//                           the system's own converters of a Windows code page
//   kHelpInCodePage         whether this build ships the help's index files in
//                           the language's code page, as the content file
//   recorder()              a program, in a folder with a blank in its name,
//                           that notes the command line it reads (its arguments
//                           after its own path) for
//   recorded()              that text, nothing until the program has noted it
#pragma once

#include "platform/system_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace assistant::testing {

enum class FileAttribute { Hidden, System };

template <class Subject>
class ServiceContract : public ::testing::Test {
protected:
    platform::SystemServices& sys() { return subject.services(); }
    Subject subject;
};

template <class Subject>
class SystemContract : public ServiceContract<Subject> {};

// Gives every typed case the subject's name.
struct SubjectNames {
    template <class Subject>
    static std::string GetName(int) {
        return Subject::kName;
    }
};

}  // namespace assistant::testing
