// A build without the Linux desktop program has no desktop rows.
#include "bench_table.h"

namespace bench {

void addDesktopRows(const Programs&, const Settings&, Table&) {}

}  // namespace bench
