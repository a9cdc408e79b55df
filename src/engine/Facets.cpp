#include "engine/Facets.h"

#include <cstdlib>
#include <new>

namespace veltrane {

// Zero bytes are a valid store (every double 0), and the store, an aggregate
// of aggregates, begins its life in the memory that calloc gives.
TFacetStorePtr MakeFacetStore() {
  void* const memory = std::calloc(1, sizeof(TFacetStore));
  if (memory == nullptr) throw std::bad_alloc();
  return TFacetStorePtr(static_cast<TFacetStore*>(memory));
}

void TFacetStoreRelease::operator()(TFacetStore* Store) const {
  std::free(Store);
}

}  // namespace veltrane
