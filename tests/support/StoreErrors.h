// The one check for "this store call must fail with this error".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Store.h"

// The call raises the store's error with exactly this message:
// EXPECT_TRUE(RaisesStoreError([&] { store.ReadString("x"); }, "Invalid data type for 'x'")).
template <typename Call>
::testing::AssertionResult RaisesStoreError(Call&& call, const std::string& message) {
    try {
        call();
    } catch (const ERegistryException& e) {
        if (message == e.what()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "raised \"" << e.what() << "\", not \"" << message << "\"";
    }
    return ::testing::AssertionFailure() << "no error";
}
