#pragma once
// The consumer project's own Classes.h, on its own include path: daxie's
// installed headers must neither hide it nor pick it up in place of theirs.
namespace consumer {
inline constexpr int OwnClassesHeader = 1;
}  // namespace consumer
