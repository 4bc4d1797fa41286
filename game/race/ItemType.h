#pragma once

namespace mc {

// What a cargo object on the bike is. Money_Stack is a money object still filling with bills,
// Money a full one, Money_Small a loose bill.
enum class ItemType : int { Box = 0, Money_Stack = 1, Money = 2, Money_Small = 3 };

}  // namespace mc
