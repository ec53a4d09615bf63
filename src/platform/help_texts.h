// The help window's own texts (its tabs, buttons, field hints and messages) in
// the language of the help file it shows, so that the window speaks as its pages
// do. One row per language; a help file in a language without a row gets English.
#pragma once

#include <cstdint>
#include <string>

namespace assistant::platform {

// UTF-8; "&" marks the letter that Alt takes a tab, a button or an action by.
struct HelpTexts {
    std::string helpTitle;  // the window's title when the help file names none
    std::string contents, index, search;
    std::string keywordHint, keywordName, wordsHint, wordsName, listTopics, topicsFound, noTopic;
    std::string back, forward, home, print;
    std::string navigation, toolBar;
    std::string page;          // what a screen reader calls the page pane
    std::string missingTopic;  // "%1" stands for the topic's path
};

// lcid: the Windows locale identifier that the help file was compiled for.
const HelpTexts& helpTextsFor(std::uint32_t lcid);

}  // namespace assistant::platform
