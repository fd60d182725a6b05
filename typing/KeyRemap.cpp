/*
 * Rewrites one typed character in place, first by the Y/Z swap and then by the tilde substitute,
 * each gated by the bit of its place.
 */
#include "typing/KeyRemap.h"

#include "settings/AppValues.h"
#include "store/Engine.h"

namespace modVocab {

void SwapYZChar(char16_t& c)
{
    switch (c) {
    case u'y': c = u'z'; break;
    case u'Y': c = u'Z'; break;
    case u'z': c = u'y'; break;
    case u'Z': c = u'Y'; break;
    default: break;
    }
}

void KeyRemap(qint16 place, char16_t& c)
{
    if (place != PlaceSheetHeadword && place != PlaceSheetDefinition && place != PlaceFormHeadword
        && place != PlaceFormDefinition)
        throw store::EngineError(513, QStringLiteral("Assertion Failure in KeyRemap function"));
    const AppValues& v = App();
    // The swap comes first, so the substitute is compared with the swapped character: with "z" as
    // substitute, a typed "y" becomes a tilde.
    if (v.SwapYZ & place)
        SwapYZChar(c);
    // Tildes stand only in definitions: headwords are never substituted.
    if ((place == PlaceSheetDefinition || place == PlaceFormDefinition) && (v.TildeSubst & place)
        && !v.TildeSubstChar.isEmpty() && c == v.TildeSubstChar.at(0).unicode())
        c = u'~';
}

} // namespace modVocab
