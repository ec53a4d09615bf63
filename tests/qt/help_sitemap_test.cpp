// The contents and index lists of help files as compilers accept them.
#include "platform/qt/help/help_sitemap.h"

#include <gtest/gtest.h>

namespace assistant::platform::qt {
namespace {

// Entries as "name>local", children in brackets.
std::string outline(const QList<SitemapEntry>& entries) {
    std::string text;
    for (const SitemapEntry& entry : entries) {
        if (!text.empty()) text += ' ';
        text += entry.name.toStdString() + '>' + entry.local.toStdString();
        if (!entry.children.isEmpty()) text += '[' + outline(entry.children) + ']';
    }
    return text;
}

struct SitemapCase {
    const char* name;
    const char* html;
    const char* outline;
};

void PrintTo(const SitemapCase& c, std::ostream* out) { *out << c.name; }

class Sitemap : public ::testing::TestWithParam<SitemapCase> {};

TEST_P(Sitemap, ReadsEntriesAndTheirNesting) {
    EXPECT_EQ(outline(parseSitemap(GetParam().html)), GetParam().outline);
}

#define ENTRY(name, local) "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" name "\"><param name=\"Local\" value=\"" local "\"></OBJECT>"

INSTANTIATE_TEST_SUITE_P(
    Forms, Sitemap,
    ::testing::Values(
        SitemapCase{"nested", "<UL>" ENTRY("A", "a.htm") "<UL>" ENTRY("B", "b.htm") ENTRY("C", "c.htm") "</UL>"
                    ENTRY("D", "d.htm") "</UL>",
                    "A>a.htm[B>b.htm C>c.htm] D>d.htm"},
        SitemapCase{"lower_case_and_single_quotes",
                    "<ul><li><object type='text/sitemap'><param name='name' value='A &amp; B'>"
                    "<param name=local value=a.htm></object></ul>",
                    "A & B>a.htm"},
        SitemapCase{"heading_without_page_and_properties_object",
                    "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"X\"></OBJECT><UL>"
                    "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"H\"></OBJECT><UL>" ENTRY("A", "a.htm")
                    "</UL></UL>",
                    "H>[A>a.htm]"},
        SitemapCase{"stray_close_and_nameless_entry",
                    "</UL></UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"x.htm\"></OBJECT>"
                    ENTRY("A", "a.htm"),
                    "A>a.htm"},
        SitemapCase{"not_a_sitemap", "<html><body><p>plain</p></body></html>", ""},
        // The help's text is UTF-8 on Linux, as a Japanese help's contents are.
        SitemapCase{"utf8_names", "<UL>" ENTRY("\u7D19\u3065\u307E\u308A", "err_paper_jam.htm") "</UL>",
                    "\u7D19\u3065\u307E\u308A>err_paper_jam.htm"}),
    [](const ::testing::TestParamInfo<SitemapCase>& info) { return std::string(info.param.name); });

#undef ENTRY

}  // namespace
}  // namespace assistant::platform::qt
