/*
 * Asks openSessionFolder() for the folder and turns a refusal into an exception, whose text
 * depends on whether a path had been filled in by then.
 */
#include "bridge/working_folder.h"

#include <stdexcept>

namespace assistant::bridge {

std::filesystem::path prepareAssistantWorkingFolder(const std::string& loginFolder) {
    std::string folder;
    if (!platform::posix::openSessionFolder("tarvikmon", true, loginFolder, &folder))
        throw std::runtime_error(folder.empty() ? std::string("no folder of this user's alone can be had")
                                                : folder + " cannot be made, or is not a folder of this user's alone");
    return folder;
}

}  // namespace assistant::bridge
