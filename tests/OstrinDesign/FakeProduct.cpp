#include "FakeProduct.hpp"
