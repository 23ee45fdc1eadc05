/*
 * Checks the plain variable assets, which hold a value and a default in memory and use no store,
 * together with the integer list asset. The tests cover what enabling does under the reset flag,
 * how overloads taking another asset read it, and how the list treats duplicates and bad indexes.
 * Each test builds its own assets, so no state passes between them.
 */
#include "game/variables/Array.h"
#include "game/variables/Bool.h"
#include "game/variables/Float.h"
#include "game/variables/Int.h"
#include "game/variables/String.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tenfold {
namespace {

TEST(VariableAssets, NewAssetsResetOnPlay) {
    EXPECT_TRUE(Int().ResetToDefaultOnPlay);
    EXPECT_TRUE(Float().ResetToDefaultOnPlay);
    EXPECT_TRUE(Bool().ResetToDefaultOnPlay);
    EXPECT_TRUE(String().ResetToDefaultOnPlay);
    EXPECT_TRUE(ArrayInt().ResetToDefaultOnPlay);
}

TEST(VariableAssets, EnableAppliesResetRuleOnlyWhenFlagged) {
    for (const bool reset : {true, false}) {
        Int i("i", 3, reset);
        Float f("f", 1.5f, reset);
        Bool b("b", true, reset);
        String s("s", "default", reset);
        // Every value is moved away from its default, so a reset and a kept value give different
        // results in both passes.
        i.Value = 9;
        f.Value = 9.f;
        b.Value = false;
        s.Value = "configured";

        i.OnEnable();
        f.OnEnable();
        b.OnEnable();
        s.OnEnable();

        EXPECT_EQ(i.Value, reset ? 3 : 9) << "reset=" << reset;
        EXPECT_EQ(f.Value, reset ? 1.5f : 9.f) << "reset=" << reset;
        // The default is true and the value was set to false, so the expected result equals the
        // flag itself.
        EXPECT_EQ(b.Value, reset) << "reset=" << reset;
        EXPECT_EQ(s.Value, reset ? "default" : "configured") << "reset=" << reset;
    }
}

TEST(VariableAssets, IntSetDefaultThenResetMakesValueTheNewDefault) {
    Int i("i", 1);
    i.SetValue(5);
    i.SetDefaultValue(8);
    EXPECT_EQ(i.Value, 5) << "SetDefaultValue must leave Value alone";
    i.ResetToDefaultValue();
    EXPECT_EQ(i.Value, 8);

    Int other("other", 0);
    other.Value = 12;
    // Takes the other asset's current value 12, not its default 0.
    i.SetDefaultValue(other);
    i.ResetToDefaultValue();
    EXPECT_EQ(i.Value, 12);
}

TEST(VariableAssets, OverloadsTakingAnAssetUseItsValue) {
    Int i("i", 2);
    Int step("step", 3);
    i.SetValue(step);
    i.ApplyChange(step);
    // The integer runs 2, then 3 from the step asset, 3 + 3 = 6, and 6 - 1 = 5.
    i.ApplyChange(-1);
    EXPECT_EQ(i.GetValue(), 5);

    Float f("f", 0.5f);
    Float fStep("fStep", 0.25f);
    f.ApplyChange(fStep);
    f.ApplyChange(1.f);
    EXPECT_FLOAT_EQ(f.GetValue(), 1.75f);
    f.SetValue(fStep);
    EXPECT_FLOAT_EQ(f.Value, 0.25f);

    Bool b("b", false);
    Bool on("on", true);
    b.SetValue(on);
    EXPECT_TRUE(b.GetValue());

    String s("s", "a");
    String t("t", "b");
    s.SetValue(t);
    EXPECT_EQ(s.GetValue(), "b");
}

TEST(VariableAssets, IntApplyChangeWrapsInsteadOfOverflowing) {
    Int i("i", 2147483647);
    // Signed overflow is undefined in C++, so the asset cannot add with a plain int32_t sum;
    // 2147483647 + 1 has to give -2147483648. DBInt differs here: it stops at the end of its
    // range.
    i.ApplyChange(1);
    EXPECT_EQ(i.Value, -2147483647 - 1);
}

TEST(VariableAssets, AssetsConvertToTheirPlainValue) {
    Int i("i", 4);
    Float f("f", 2.5f);
    Bool b("b", true);
    String s("s", "x");
    const int32_t plainInt = i;
    const float plainFloat = f;
    const bool plainBool = b;
    const std::string& plainText = s;
    EXPECT_EQ(plainInt, 4);
    EXPECT_EQ(plainFloat, 2.5f);
    EXPECT_TRUE(plainBool);
    EXPECT_EQ(plainText, "x");
}

TEST(ArrayAsset, AddKeepsAnOrderedSetInsertAllowsDuplicates) {
    ArrayInt a("a");
    EXPECT_TRUE(a.Add(3));
    EXPECT_TRUE(a.Add(1));
    EXPECT_FALSE(a.Add(3));
    EXPECT_EQ(a.list, (std::vector<int32_t>{3, 1}));

    a.InsertAtIndex(0, 1);
    // An index equal to the count appends: {3, 1} becomes {1, 3, 1} with the first insert, then 7
    // goes in at index 3. Add would have refused the second 1.
    a.InsertAtIndex(3, 7);
    EXPECT_EQ(a.list, (std::vector<int32_t>{1, 3, 1, 7}));
    EXPECT_EQ(a.Count(), 4);
    EXPECT_EQ(a[2], 1);
}

TEST(ArrayAsset, RemoveTakesOnlyTheFirstOccurrence) {
    ArrayInt a("a");
    a.list = {5, 2, 5};
    EXPECT_TRUE(a.Remove(5));
    EXPECT_EQ(a.list, (std::vector<int32_t>{2, 5}));
    EXPECT_FALSE(a.Remove(9));
    EXPECT_EQ(a.Count(), 2);
}

TEST(ArrayAsset, BadIndexIsRejectedWithoutChangingTheList) {
    ArrayInt a("a");
    a.list = {1, 2};
    EXPECT_THROW(a.InsertAtIndex(3, 9), std::out_of_range);
    EXPECT_THROW(a.InsertAtIndex(-1, 9), std::out_of_range);
    // With two elements, index 2 is out of range for reading, although inserting at 2 would be
    // allowed. The cast marks the result as deliberately unused.
    EXPECT_THROW(static_cast<void>(a[2]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(a[-1]), std::out_of_range);
    EXPECT_EQ(a.list, (std::vector<int32_t>{1, 2}));
}

TEST(ArrayAsset, EnableEmptiesTheListOnlyWhenFlagged) {
    ArrayInt kept("kept", false);
    kept.list = {1, 2};
    kept.OnEnable();
    EXPECT_EQ(kept.Count(), 2);

    ArrayInt reset("reset");
    reset.list = {1, 2};
    reset.OnEnable();
    EXPECT_EQ(reset.Count(), 0);
    // Clearing a list that is already empty is allowed and leaves it empty.
    reset.Clear();
    EXPECT_EQ(reset.Count(), 0);
}

} // namespace
} // namespace tenfold
