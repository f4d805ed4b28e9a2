/*
 * Turns the engine's French texts into the window's language by scanning them from left to right
 * against a table of known fragments. Where a fragment matches, its translation is written and the
 * scan jumps past it; elsewhere one character is copied. The table's entries are both the text
 * searched for and the translation keys, so they must match the engine's wording to the letter,
 * spaces included.
 */
#include "ui/engine_texts.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>

namespace tolescope {

namespace {

// Every fixed French fragment of the engine's texts. Longer fragments first, so that one that
// holds another is replaced whole.
const char* const kFragments[] = {
    QT_TRANSLATE_NOOP("moteur", "Début du programme dans l'en-tête, ligne "),
    QT_TRANSLATE_NOOP("moteur", "Dessin annulé : ce qui était dessiné est gardé"),
    QT_TRANSLATE_NOOP("moteur", "Programme interrompu : trop de blocs exécutés"),
    QT_TRANSLATE_NOOP("moteur", "Programme interrompu : trop de coups"),
    QT_TRANSLATE_NOOP("moteur", "Programme interrompu : dessin trop long"),
    QT_TRANSLATE_NOOP("moteur", "Programme trop long : plus de 10 000 000 lignes"),
    QT_TRANSLATE_NOOP("moteur", "Coup hors des limites de travail"),
    QT_TRANSLATE_NOOP("moteur", "Coup dans la zone de la pince "),
    QT_TRANSLATE_NOOP("moteur", "Il faut un outil Rond pour cette operation"),
    QT_TRANSLATE_NOOP("moteur", "Deplacement impossible, reduisez sa valeur"),
    QT_TRANSLATE_NOOP("moteur", "Le signe de P et Q doit être identique"),
    QT_TRANSLATE_NOOP("moteur", "aucune ligne G50 : le programme n'a pas de fin"),
    QT_TRANSLATE_NOOP("moteur", "aucune ligne G92 : le programme n'a pas de début"),
    QT_TRANSLATE_NOOP("moteur", "le fichier des outils n'est pas un programme"),
    QT_TRANSLATE_NOOP("moteur", "impossible d'écrire dans le dossier "),
    QT_TRANSLATE_NOOP("moteur", "ce n'est pas un fichier ordinaire"),
    QT_TRANSLATE_NOOP("moteur", "caractère inconnu à la ligne "),
    QT_TRANSLATE_NOOP("moteur", "Longueur de coupe trop faible"),
    QT_TRANSLATE_NOOP("moteur", "Largeur de coupe trop faible"),
    QT_TRANSLATE_NOOP("moteur", "Outil courant sans dimensions"),
    QT_TRANSLATE_NOOP("moteur", "Nom de fichier de sortie vide"),
    QT_TRANSLATE_NOOP("moteur", "Angle d'index incorrect"),
    QT_TRANSLATE_NOOP("moteur", "Le programme comprend "),
    QT_TRANSLATE_NOOP("moteur", "Coup hors de la tôle"),
    QT_TRANSLATE_NOOP("moteur", "Outil inexistant : T"),
    QT_TRANSLATE_NOOP("moteur", "Caractère inconnu :"),
    QT_TRANSLATE_NOOP("moteur", "fichier des outils "),
    QT_TRANSLATE_NOOP("moteur", " non reconnue : "),
    QT_TRANSLATE_NOOP("moteur", " lignes et "),
    QT_TRANSLATE_NOOP("moteur", " octets."),
    QT_TRANSLATE_NOOP("moteur", "Nom programme :"),
    QT_TRANSLATE_NOOP("moteur", "Matière       :"),
    QT_TRANSLATE_NOOP("moteur", "Epaisseur     :"),
    QT_TRANSLATE_NOOP("moteur", "Longueur tôle :"),
    QT_TRANSLATE_NOOP("moteur", "Largeur tôle  :"),
    QT_TRANSLATE_NOOP("moteur", "Pos pince 1   :"),
    QT_TRANSLATE_NOOP("moteur", "Pos pince 2   :"),
    QT_TRANSLATE_NOOP("moteur", "Utilise"),
    QT_TRANSLATE_NOOP("moteur", "Long."),
    QT_TRANSLATE_NOOP("moteur", "Larg."),
    QT_TRANSLATE_NOOP("moteur", "Ligne "),
};

}  // namespace

// "Le programme comprend 12 lignes et 340 octets." matches three fragments, with "12" and "340"
// copied digit by digit between them. When no translation is installed, translate returns the
// fragment itself and the text comes out unchanged.
QString EngineText(std::string_view french) {
    QString shown = QString::fromUtf8(french.data(), static_cast<qsizetype>(french.size()));
    // Replaced in one pass from the left, so that a translation is never translated again.
    QString result;
    // Counts QString's UTF-16 units, not the bytes of `french`: "ô" is two bytes there but one
    // step here.
    qsizetype at = 0;
    while (at < shown.size()) {
        bool replaced = false;
        // The first match in table order wins, which is why a fragment must stand before any
        // shorter one that it begins with.
        for (const char* fragment : kFragments) {
            const QString source = QString::fromUtf8(fragment);
            // Near the end mid() returns fewer characters than asked, which then simply differ
            // from the fragment.
            if (shown.mid(at, source.size()) == source) {
                // The context "moteur" must be the one used in the table, or the lookup finds
                // nothing.
                result += QCoreApplication::translate("moteur", fragment);
                // Advances by the French length, whatever the length of the translation.
                at += source.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result += shown[at++];
    }
    return result;
}

}  // namespace tolescope
