/*
 * Holds the one journal that recorders share and registers the component with its Ping operation.
 */
#include "tests/support/recorder.h"

namespace vt::test {

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

VT_REGISTER_COMPONENT(Recorder, [](Operations<Recorder>& ops) { ops("Ping", &Recorder::Ping); })

} // namespace vt::test
