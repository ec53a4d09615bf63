/*
 * Puts together the services and the program's location that startHandOver works with; when that
 * calls back, its flag goes on to execWholeProgram with the folder, the path and the arguments.
 */
#include "app/hand_over.h"

#include "platform/posix/hand_over_services.h"
#include "platform/posix/trace_file.h"
#include "platform/posix/whole_program.h"
#include "base/program_location.h"
#include "startup/start_assistant.h"

#include <memory>

namespace assistant::app {

int runHandOver(int argc, char** argv, const std::string& scope) {
    namespace posix = platform::posix;
    const std::unique_ptr<platform::WindowTrace> trace = posix::openTraceFromEnvironment();
    // sys takes a bare pointer, so the trace is declared before it and destroyed after it.
    posix::HandOverServices sys(argc, argv, trace.get());
    sys.setInstanceScope(scope);
    const Program program{sys, takeProgramLocation(sys)};
    startHandOver(program, [&](bool posted) {
        posix::execWholeProgram(program.location.folder, program.location.path, argv, posted);
    });
    return 0;
}

}  // namespace assistant::app
