// Fuzz target: matchsim's script reader and runner, fed the fuzzer's bytes as a script. An input
// with a number of six digits or more is passed over: `tick 999999` and the like run as long as they
// say, which is not a fault. Whatever the script holds, the messages are printable text.
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/matchsim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::size_t digits = 0;
    for (char c : script) {
        digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
        if (digits >= 6) return -1;
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = matchsim::run(in, out, err);
    if (status < 0 || status > 2 || (status != 0 && err.str().empty())) __builtin_trap();
    for (const char c : err.str())
        if (c != '\n' && (c < 0x20 || c > 0x7e)) __builtin_trap();
    return 0;
}
