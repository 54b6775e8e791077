#pragma once
// The rules of the first start-up steps, before any window exists.

namespace kv {

// A first argument that begins with "-c" ends the program at once with status 0.
bool EndsAtOnce(int argc, const char* const* argv);

// The fixed English text shown when the catalogue cannot be loaded, by the
// loader's result code (1 to 8). The catalogue itself is what is missing, so
// these texts and their caption cannot come from it.
const char* CatalogueFailureText(int code);
inline constexpr const char* kCatalogueFailureCaption = "error";

} // namespace kv
