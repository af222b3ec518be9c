// The root of the game's own types and a doubly linked list of shared
// objects.
//
// Objects are shared (reference counted): a list holds strong references, and
// an object lives while any list, global or running pass refers to it.
// Iteration survives the removal of the entry it stands on, and of any other
// entry, because a removed link keeps its way forward.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace pf {

class rootobject {
 public:
  virtual ~rootobject() = default;
  // Order used by list sorting: more than 0 when this belongs after other.
  virtual int Compare(const rootobject& other) const {
    return this < &other ? -1 : (this > &other ? 1 : 0);
  }
};

template <class T>
class linklist {
 public:
  struct listlink {
    std::shared_ptr<T> value;
    std::shared_ptr<listlink> next;
    listlink* prev = nullptr;
    bool removed = false;
  };

  // In-order enumerator. Holds its link strongly, so the link it stands on
  // may be removed from the list without ending the walk.
  class listcursor {
   public:
    listcursor() = default;
    explicit listcursor(std::shared_ptr<listlink> l) : at_(std::move(l)) { skip_removed(); }
    const std::shared_ptr<T>& operator*() const { return at_->value; }
    listcursor& operator++() {
      at_ = at_->next;
      skip_removed();
      return *this;
    }
    bool operator!=(const listcursor& o) const { return at_ != o.at_; }
    bool operator==(const listcursor& o) const { return at_ == o.at_; }

   private:
    void skip_removed() {
      while (at_ && at_->removed) at_ = at_->next;
    }
    std::shared_ptr<listlink> at_;
  };

  linklist() = default;
  linklist(const linklist&) = delete;
  linklist& operator=(const linklist&) = delete;
  ~linklist() { clear(); }

  std::shared_ptr<listlink> add_last(std::shared_ptr<T> v) {
    auto l = std::make_shared<listlink>();
    l->value = std::move(v);
    l->prev = tail_;
    if (tail_)
      tail_->next = l;
    else
      head_ = l;
    tail_ = l.get();
    ++count_;
    return l;
  }

  // Removes the first entry holding v; false when there is none.
  bool remove(const T* v) {
    for (listlink* l = head_.get(); l; l = l->next.get())
      if (l->value.get() == v) {
        unlink(l);
        return true;
      }
    return false;
  }
  bool remove(const std::shared_ptr<T>& v) { return remove(v.get()); }

  bool contains(const T* v) const {
    for (listlink* l = head_.get(); l; l = l->next.get())
      if (l->value.get() == v) return true;
    return false;
  }
  bool contains(const std::shared_ptr<T>& v) const { return contains(v.get()); }

  void clear() {
    // Unlink from the front so no long chain of destructors recurses.
    while (head_) unlink(head_.get());
  }
  int count() const { return count_; }
  bool is_empty() const { return count_ == 0; }

  std::vector<std::shared_ptr<T>> to_array() const {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(count_);
    for (listlink* l = head_.get(); l; l = l->next.get()) out.push_back(l->value);
    return out;
  }

  std::shared_ptr<T> first() const { return head_ ? head_->value : nullptr; }
  std::shared_ptr<T> last() const { return tail_ ? tail_->value : nullptr; }

  listcursor begin() const { return listcursor(head_); }
  listcursor end() const { return listcursor(); }

  // Stable sort: neighbours are swapped only when cmp gives more than 0, so
  // equal entries keep their order. Links move with their values.
  void sort(const std::function<int(const T&, const T&)>& cmp) {
    if (count_ < 2) return;
    std::vector<std::shared_ptr<listlink>> v;
    v.reserve(count_);
    for (auto l = head_; l; l = l->next) v.push_back(l);
    bool swapped = true;
    for (size_t end = v.size(); swapped && end > 1; --end) {
      swapped = false;
      for (size_t i = 0; i + 1 < end; ++i) {
        if (cmp(*v[i]->value, *v[i + 1]->value) > 0) {
          std::swap(v[i], v[i + 1]);
          swapped = true;
        }
      }
    }
    head_ = v.front();
    for (size_t i = 0; i < v.size(); ++i) {
      v[i]->prev = i ? v[i - 1].get() : nullptr;
      v[i]->next = i + 1 < v.size() ? v[i + 1] : nullptr;
    }
    tail_ = v.back().get();
  }
  void sort() {
    sort([](const T& a, const T& b) { return a.Compare(b); });
  }

 private:
  void unlink(listlink* l) {
    std::shared_ptr<listlink> keep = l->prev ? l->prev->next : head_;
    if (l->next)
      l->next->prev = l->prev;
    else
      tail_ = l->prev;
    if (l->prev)
      l->prev->next = l->next;
    else
      head_ = l->next;
    l->removed = true;
    l->prev = nullptr;
    // l->next stays, so a cursor standing on l can walk on.
    --count_;
  }

  std::shared_ptr<listlink> head_;
  listlink* tail_ = nullptr;
  int count_ = 0;
};

}  // namespace pf
