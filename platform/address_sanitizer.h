// Whether this build checks memory with AddressSanitizer, for the few places that must act otherwise under it
// (its own allocator and leak check, the terabytes of address space it reserves up front).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMAR_ADDRESS_SANITIZER 1
#endif
#endif

namespace velmar::platform {

#if defined(VELMAR_ADDRESS_SANITIZER)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace velmar::platform
