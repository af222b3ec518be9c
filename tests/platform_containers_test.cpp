// The object list: stable sort, iteration that survives removal, ownership.
#include <gtest/gtest.h>

#include <string>

#include "platform/linklist.h"

namespace {

struct thing : pf::rootobject {
  thing(int k, char n) : key(k), name(n) {}
  int Compare(const pf::rootobject& other) const override {
    return key - static_cast<const thing&>(other).key;
  }
  int key;
  char name;
};

using list = pf::linklist<thing>;

std::string names(const list& l) {
  std::string s;
  for (const auto& t : l) s += t->name;
  return s;
}

list& fill(list& l, const std::vector<std::pair<int, char>>& items) {
  for (auto [k, n] : items) l.add_last(std::make_shared<thing>(k, n));
  return l;
}

TEST(LinkList, SortIsStableAndSwapsOnlyOnPositiveComparison) {
  list l;
  fill(l, {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}, {2, 'f'}});
  l.sort();  // by the objects' own Compare
  EXPECT_EQ(names(l), "ebdacf");

  // A comparison that never reports "after" leaves the order alone.
  l.sort([](const thing&, const thing&) { return 0; });
  EXPECT_EQ(names(l), "ebdacf");
  l.sort([](const thing& a, const thing& b) { return -1 * (a.key - b.key); });
  EXPECT_EQ(names(l), "acfbde");

  // The links were rewired consistently: the ends and removal still work.
  EXPECT_EQ(l.first()->name, 'a');
  EXPECT_EQ(l.last()->name, 'e');
  ASSERT_TRUE(l.remove(l.last()));
  ASSERT_TRUE(l.remove(l.first()));
  l.add_last(std::make_shared<thing>(9, 'z'));
  EXPECT_EQ(names(l), "cfbdz");
  EXPECT_EQ(l.count(), 5);
}

TEST(LinkList, IterationSurvivesRemovalOfCurrentAndNextEntries) {
  struct {
    const char* what;
    char at;           // the entry the walk stands on when it removes
    std::string gone;  // the entries removed there
    std::string visited, left;
  } cases[] = {
      {"current", 'b', "b", "abcde", "acde"},
      {"next", 'b', "c", "abde", "abde"},
      {"current then next", 'b', "bc", "abde", "ade"},
      {"next then current", 'b', "cb", "abde", "ade"},
      {"two ahead", 'a', "bc", "ade", "ade"},
      {"the last", 'e', "e", "abcde", "abcd"},
      {"all", 'c', "abcde", "abc", ""},
  };
  for (const auto& c : cases) {
    list l;
    fill(l, {{0, 'a'}, {0, 'b'}, {0, 'c'}, {0, 'd'}, {0, 'e'}});
    std::string visited;
    for (const auto& t : l) {
      visited += t->name;
      if (t->name != c.at) continue;
      for (char g : c.gone)
        for (const auto& u : l.to_array())
          if (u->name == g) l.remove(u);
    }
    EXPECT_EQ(visited, c.visited) << c.what;
    EXPECT_EQ(names(l), c.left) << c.what;
    EXPECT_EQ(l.count(), static_cast<int>(c.left.size())) << c.what;
  }
}

TEST(LinkList, MembershipCountsAndOwnership) {
  list l;
  EXPECT_TRUE(l.is_empty());
  EXPECT_EQ(l.first(), nullptr);
  EXPECT_EQ(l.begin(), l.end());

  auto a = std::make_shared<thing>(1, 'a');
  auto b = std::make_shared<thing>(2, 'b');
  thing stranger(3, 's');
  l.add_last(a);
  l.add_last(b);
  l.add_last(a);  // the same object may be listed twice
  EXPECT_EQ(l.count(), 3);
  EXPECT_TRUE(l.contains(a));
  EXPECT_FALSE(l.contains(&stranger));
  EXPECT_FALSE(l.remove(&stranger));
  EXPECT_EQ(names(l), "aba");

  ASSERT_TRUE(l.remove(a));  // the first occurrence goes
  EXPECT_EQ(names(l), "ba");
  auto arr = l.to_array();
  ASSERT_EQ(arr.size(), 2u);
  EXPECT_EQ(arr[0], b);
  EXPECT_EQ(arr[1], a);

  // The list holds its objects: they live while it does.
  std::weak_ptr<thing> watch = b;
  b.reset();
  arr.clear();
  EXPECT_FALSE(watch.expired());
  l.clear();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(l.is_empty());
  EXPECT_EQ(l.last(), nullptr);
  l.add_last(a);
  EXPECT_EQ(names(l), "a");
}

TEST(LinkList, LongListsFreeWithoutDeepRecursion) {
  auto l = std::make_unique<list>();
  for (int i = 0; i < 200000; ++i) l->add_last(std::make_shared<thing>(i, 'x'));
  EXPECT_EQ(l->count(), 200000);
  l.reset();  // a recursive chain of link destructors would overflow the stack
}

}  // namespace
