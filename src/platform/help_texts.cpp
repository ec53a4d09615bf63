/*
 * Holds the help window's texts in a constant table and picks a row by locale identifier. Each row
 * fills HelpTexts by position, so the order of the strings must follow the order of the struct's
 * members: since all are strings, a swap still compiles and shows the wrong text. The array's size
 * is written out and must grow with each new row. A size larger than the number of rows would also
 * compile, leaving a blank row with key 0.
 */
#include "platform/help_texts.h"

#include <array>
#include <utility>

namespace assistant::platform {
namespace {

// A primary language (the low ten bits of an identifier), or a whole identifier where
// one language is written two ways (Chinese of the PRC and of Taiwan), and its texts;
// the first row is the default.
const std::array<std::pair<std::uint32_t, HelpTexts>, 11> kRows{{
    {0x09,
     {"Help", "&Contents", "&Index", "&Search", "Type a keyword", "Index keyword", "Words to find", "Search words",
      "List &topics", "Topics found", "No topic holds these words.", "&Back", "&Forward", "&Home", "&Print",
      "Help navigation", "Navigation", "Topic", "The topic %1 is not in this help file."}},
    {0x11,
     {"\u30D8\u30EB\u30D7", "\u76EE\u6B21(&C)", "\u7D22\u5F15(&I)", "\u691C\u7D22(&S)",
      "\u30AD\u30FC\u30EF\u30FC\u30C9\u3092\u5165\u529B", "\u7D22\u5F15\u306E\u30AD\u30FC\u30EF\u30FC\u30C9",
      "\u691C\u7D22\u3059\u308B\u8A9E\u53E5", "\u691C\u7D22\u3059\u308B\u8A9E\u53E5",
      "\u30C8\u30D4\u30C3\u30AF\u306E\u8868\u793A(&T)", "\u898B\u3064\u304B\u3063\u305F\u30C8\u30D4\u30C3\u30AF",
      "\u3053\u308C\u3089\u306E\u8A9E\u53E5\u3092\u542B\u3080\u30C8\u30D4\u30C3\u30AF\u306F\u3042\u308A\u307E\u305B\u3093\u3002",
      "\u623B\u308B(&B)", "\u9032\u3080(&F)", "\u30DB\u30FC\u30E0(&H)", "\u5370\u5237(&P)",
      "\u30D8\u30EB\u30D7\u306E\u30CA\u30D3\u30B2\u30FC\u30B7\u30E7\u30F3", "\u30CA\u30D3\u30B2\u30FC\u30B7\u30E7\u30F3",
      "\u30C8\u30D4\u30C3\u30AF",
      "\u30C8\u30D4\u30C3\u30AF %1 \u306F\u3053\u306E\u30D8\u30EB\u30D7 \u30D5\u30A1\u30A4\u30EB\u306B\u3042\u308A\u307E\u305B\u3093\u3002"}},
    {0x0804,
     {"帮助", "目录(&C)", "索引(&I)", "搜索(&S)", "键入关键字", "索引关键字", "要查找的字词", "搜索字词", "列出主题(&T)", "找到的主题", "没有包含这些字词的主题。", "后退(&B)", "前进(&F)", "主页(&H)", "打印(&P)", "帮助导航", "导航", "主题", "本帮助文件中没有主题 %1。"}},
    {0x0404,
     {"說明", "目錄(&C)", "索引(&I)", "搜尋(&S)", "輸入關鍵字", "索引關鍵字", "要尋找的字詞", "搜尋字詞", "列出主題(&T)", "找到的主題", "沒有包含這些字詞的主題。", "上一頁(&B)", "下一頁(&F)", "首頁(&H)", "列印(&P)", "說明導覽", "導覽", "主題", "這個說明檔中沒有主題 %1。"}},
    {0x12,
     {"도움말", "목차(&C)", "색인(&I)", "검색(&S)", "키워드 입력", "색인 키워드", "찾을 단어", "검색 단어", "항목 나열(&T)", "찾은 항목", "이 단어가 들어 있는 항목이 없습니다.", "뒤로(&B)", "앞으로(&F)", "홈(&H)", "인쇄(&P)", "도움말 탐색", "탐색", "항목", "이 도움말 파일에는 %1 항목이 없습니다."}},
    {0x19,
     {"Справка", "&Содержание", "&Указатель", "&Поиск", "Введите ключевое слово", "Ключевое слово указателя", "Слова для поиска", "Искомые слова", "Показать &разделы", "Найденные разделы", "Нет разделов с этими словами.", "&Назад", "&Вперед", "&Домой", "П&ечать", "Навигация по справке", "Навигация", "Раздел", "Раздела %1 нет в этом файле справки."}},
    {0x15,
     {"Pomoc", "&Spis treści", "&Indeks", "Wysz&ukaj", "Wpisz słowo kluczowe", "Słowo kluczowe indeksu", "Szukane słowa", "Słowa do wyszukania", "Pokaż &tematy", "Znalezione tematy", "Żaden temat nie zawiera tych słów.", "&Wstecz", "&Dalej", "Strona &główna", "D&rukuj", "Nawigacja pomocy", "Nawigacja", "Temat", "Tematu %1 nie ma w tym pliku pomocy."}},
    {0x08,
     {"Βοήθεια", "&Περιεχόμενα", "&Ευρετήριο", "&Αναζήτηση", "Πληκτρολογήστε λέξη-κλειδί", "Λέξη-κλειδί ευρετηρίου", "Λέξεις για εύρεση", "Λέξεις αναζήτησης", "Εμφάνιση &θεμάτων", "Θέματα που βρέθηκαν", "Κανένα θέμα δεν περιέχει αυτές τις λέξεις.", "Πί&σω", "Ε&μπρός", "Αρ&χική", "Ε&κτύπωση", "Περιήγηση βοήθειας", "Περιήγηση", "Θέμα", "Το θέμα %1 δεν υπάρχει σε αυτό το αρχείο βοήθειας."}},
    {0x1F,
     {"Yardım", "İç&indekiler", "&Dizin", "&Ara", "Bir anahtar sözcük yazın", "Dizin anahtar sözcüğü", "Bulunacak sözcükler", "Arama sözcükleri", "Konuları lis&tele", "Bulunan konular", "Bu sözcükleri içeren konu yok.", "&Geri", "İ&leri", "A&na sayfa", "&Yazdır", "Yardım gezintisi", "Gezinti", "Konu", "%1 konusu bu yardım dosyasında yok."}},
    {0x07,
     {"Hilfe", "&Inhalt", "In&dex", "&Suchen", "Stichwort eingeben", "Stichwort im Index", "Zu suchende Wörter", "Suchwörter", "&Themen auflisten", "Gefundene Themen", "Kein Thema enthält diese Wörter.", "&Zurück", "&Vorwärts", "St&artseite", "Dr&ucken", "Navigation der Hilfe", "Navigation", "Thema", "Das Thema %1 ist nicht in dieser Hilfedatei."}},
    {0x0C,
     {"Aide", "&Sommaire", "&Index", "&Rechercher", "Tapez un mot clé", "Mot clé de l'index", "Mots à rechercher", "Mots de la recherche", "Afficher les r&ubriques", "Rubriques trouvées", "Aucune rubrique ne contient ces mots.", "&Précédent", "Sui&vant", "&Accueil", "Impri&mer", "Navigation de l'aide", "Navigation", "Rubrique", "La rubrique %1 ne figure pas dans ce fichier d'aide."}},
}};

}  // namespace

// Returns a reference into the table, which lasts until the program ends, so a caller may keep it
// without copying. The table holds strings and is built at start-up, so a constructor of a static
// object in another source file must not call this, as the table may not exist yet.
const HelpTexts& helpTextsFor(std::uint32_t lcid) {
    // A row matches by the whole identifier or by its low ten bits. German of Switzerland, 0x0807,
    // reduces to 0x07 and finds the German row; Chinese of the PRC, 0x0804, matches only as a
    // whole, since no row has the key 0x04. Another Chinese identifier, such as 0x0C04, therefore
    // matches nothing. The first match wins, so a row for 0x04 would have to stand after the two
    // whole Chinese identifiers, or it would take their place.
    for (const auto& [language, texts] : kRows)
        if (language == lcid || language == (lcid & 0x3FFu)) return texts;
    // Reached for an identifier without a row, 0 included. The default goes by position, not by
    // key, so the English row must stay first.
    return kRows.front().second;
}

}  // namespace assistant::platform
