#pragma once

namespace blankomat {

// The page of the certificate set that an element belongs to, in the order of the page lists:
// the title sheet (220 x 155 mm) and the appendix front and back (290 x 205 mm).
enum TPart : int { pTitul, pFront, pBack };

} // namespace blankomat
