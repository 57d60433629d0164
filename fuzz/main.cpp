/*
 * Passes each input to the target that FUZZ_TARGET names. The settings folder must be set before
 * the host is made, and both then serve all inputs of the process.
 */
#include "app/host.hpp"
#include "fuzz/targets.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <cstdint>

namespace {

/// The user's own settings are neither read nor written.
struct PrivateSettings {
    PrivateSettings() { setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1); }

    ScratchFolder folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PrivateSettings settings;
    static const app::Host host;
    fuzz::FUZZ_TARGET(host, {reinterpret_cast<const char*>(data), size});
    return 0;
}
