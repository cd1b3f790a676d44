/*
 * Builds the log text of a failure from a StorageError's own kind or, for other exceptions, the
 * demangled type name.
 */
#include "data/StorageError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace koikoi {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string FailureText(const std::exception& failure) {
    if (const auto* storage = dynamic_cast<const StorageError*>(&failure)) return storage->FullText();
    return TypeName(typeid(failure)) + ": " + failure.what();
}

}  // namespace koikoi
