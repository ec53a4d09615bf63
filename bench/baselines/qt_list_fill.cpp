// A QListWidget filled in one call with as many items as the test console lists,
// shown and drawn: the yardstick of the console's fill. Prints the milliseconds
// from the start of the fill to the end of the first paint.
// usage: qt_list_fill COUNT
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int count = std::atoi(argv[1]);
    QApplication app(argc, argv);
    QStringList items;
    for (int i = 0; i < count; ++i) items << QStringLiteral("Condition %1 title | ERR_%2").arg(i).arg(i, 5, 10, QLatin1Char('0'));
    QElapsedTimer clock;
    clock.start();
    QListWidget list;
    list.resize(291, 164);
    list.addItems(items);
    list.show();
    QCoreApplication::processEvents();
    std::printf("%.3f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return 0;
}
