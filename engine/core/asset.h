#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vt {

// A shared piece of content that scene files name by a string: a material, a texture, a sound clip,
// a mixer. Several fields may hold the same asset; changing it (a material's colour) shows everywhere.
//
// T provides:
//   static constexpr const char* kAssetKind = "Material";
//   static std::shared_ptr<T> FindAsset(std::string_view name, std::string& error);
//   const std::string& name() const;
template <class T> class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(std::shared_ptr<T> asset) : ptr_(std::move(asset)) {}
    // A render texture where a texture is expected, and the like.
    template <class U>
    requires std::is_convertible_v<U*, T*> Asset(const Asset<U>& other) : ptr_(other.shared()) {}

    T* get() const { return ptr_.get(); }
    const std::shared_ptr<T>& shared() const { return ptr_; }
    explicit operator bool() const { return static_cast<bool>(ptr_); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() { ptr_.reset(); }

    friend bool operator==(const Asset& a, const Asset& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const Asset& a, std::nullptr_t) { return !a.ptr_; }

    // Looks the asset up by name; an empty name clears it. False (with the reason) when none exists.
    bool assign(std::string_view name, std::string& error) {
        if (name.empty()) {
            ptr_.reset();
            return true;
        }
        auto found = T::FindAsset(name, error);
        if (!found) return false;
        ptr_ = std::move(found);
        return true;
    }

private:
    T& deref() const {
        if (!ptr_) throw std::runtime_error(std::string("missing ") + T::kAssetKind);
        return *ptr_;
    }
    std::shared_ptr<T> ptr_;
};

} // namespace vt
