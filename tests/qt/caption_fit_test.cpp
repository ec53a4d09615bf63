// Every language's captions fit the controls that carry them, as the desktop draws
// them: the window's fonts as the language's locale makes them (its code page's
// character set and face, the East-Asian size rule) and the faces they resolve to
// through the shipped font aliases. A caption wider than its label would wrap and
// be cut; a line taller than a link label would lose its underline. Titles are
// not measured: caption fitting shrinks them to their label.
#include "qt_fixture.h"

#include "assistant_languages.h"
#include "base/content_file.h"
#include "services/captions.h"
#include "windows/frm_error.h"
#include "windows/frm_main.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <fstream>
#include <sstream>

namespace assistant::platform::qt::testing {
namespace {

ContentTables readContent(const std::string& language) {
    std::ifstream file(std::string(ASSISTANT_ASSETS_DIR "/") + (language == "en" ? "" : language + "/") + "tarvikmon.txt",
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return *parseContentFile(text.str());
}

// The design as its Load step leaves it in this language: the content's captions, and
// for any locale but an English one the fonts of the language's code page.
WindowDesign localised(WindowDesign design, const ShippedLanguage& language, const UiCaptions& captions) {
    const std::pair<const char*, const std::string*> targets[] = {
        {"cmdClose", &captions.closeCaption},       {"printerHelp", &captions.printerHelpCaption},
        {"cmdOpenAssistant", &captions.assistantCaption}, {"lblDontShow", &captions.dontShowCaption},
        {"detailHyperlink", &captions.detailLinkCaption},
    };
    for (ControlDesign& control : design.controls) {
        control.picture.clear();
        for (const auto& [name, caption] : targets)
            if (control.name == name) control.text = *caption;
        if (control.font && std::string_view(language.name) != "en") setFontForCodePage(*control.font, language.codePage);
    }
    return design;
}

class CaptionFit : public QtBackendTest, public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    // Before the suite's QApplication reads the fonts.
    static void SetUpTestSuite() {
        qputenv("FONTCONFIG_FILE", ASSISTANT_QT_FONTS);
        QtBackendTest::SetUpTestSuite();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, ::testing::ValuesIn(kShippedLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CaptionFit, EveryCaptionFitsItsControlInTheFontsOfItsLocale) {
    const ContentTables content = readContent(GetParam().name);
    for (const WindowDesign& design : {frmMainDesign(), frmErrorDesign()}) {
        Window& window = open(localised(design, GetParam(), content.uiCaptions));
        for (const char* name : {"cmdClose", "printerHelp", "cmdOpenAssistant", "lblDontShow", "detailHyperlink"}) {
            QWidget* control = widget(window, QString::fromLatin1(name));
            if (!control) continue;  // each window lacks one of the five
            SCOPED_TRACE(design.name + "." + name);
            const QFontMetricsF metrics(control->font());
            QRectF room = control->contentsRect();
            QString text;
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text = button->text();
                room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
                EXPECT_LE(metrics.height(), room.height()) << control->font().family().toStdString();
            }
            ASSERT_FALSE(text.isEmpty());
            EXPECT_LE(metrics.horizontalAdvance(text), room.width())
                << text.toStdString() << " in " << QFontInfo(control->font()).family().toStdString();
        }
    }
}

}  // namespace
}  // namespace assistant::platform::qt::testing
