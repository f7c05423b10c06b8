#pragma once
// Private: generation-checked storage behind BodyId and ColliderId. A freed slot's generation
// moves on, so stale handles miss; generation 0 is never issued (it marks the null handle).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::physics_detail {

template <class T>
class SlotMap {
  public:
    struct Key {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    Key insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value.emplace(std::move(value));
        ++live_;
        return {index, s.generation};
    }

    T* find(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        Slot& s = slots_[index];
        return s.value && s.generation == generation ? &*s.value : nullptr;
    }
    const T* find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotMap*>(this)->find(index, generation);
    }

    /// Frees a live slot; its handles go stale.
    void erase(std::uint32_t index, std::uint32_t generation) {
        if (!find(index, generation)) return;
        Slot& s = slots_[index];
        s.value.reset();
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        free_.push_back(index);
        --live_;
    }

    std::size_t size() const { return live_; }

    /// Calls f(Key, T&) for every live slot in index order.
    template <class F>
    void forEach(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) f(Key{i, slots_[i].generation}, *slots_[i].value);
        }
    }
    template <class F>
    void forEach(F&& f) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) f(Key{i, slots_[i].generation}, *slots_[i].value);
        }
    }

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine::physics_detail
