#pragma once
// Compile-time questions the record readers and writers ask about a field type.

#include <memory>
#include <type_traits>
#include <vector>

namespace game {

namespace record_detail {
/// Accepts any field; only used to test whether a type lists its fields.
struct AnyFieldVisitor {
    template <typename M, typename C>
    void Field(const char*, M C::*) {}
};
}  // namespace record_detail

/// A record that lists its fields with `static void VisitFields(Visitor&)`.
template <typename T>
concept VisitableRecord = requires(record_detail::AnyFieldVisitor& v) {
    T::VisitFields(v);
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace game
