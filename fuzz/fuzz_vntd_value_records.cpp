// The emulator's decoder of the value records a form sends with INSERTFORM
// and DETAILFORM, on arbitrary bytes.
#include "core/FormValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = vntd::DecodeFormValues(bytes);
    if (const auto* error = std::get_if<vntd::FormValuesError>(&decoded)) {
        if (error->offset >= size)
            __builtin_trap();
        return 0;
    }
    // Every record costs at least its 3-byte header.
    const auto& values = std::get<std::vector<vntd::FormValue>>(decoded);
    if (values.size() * 3 > size)
        __builtin_trap();
    for (const vntd::FormValue& value : values)
        (void)value.ToText();
    return 0;
}
