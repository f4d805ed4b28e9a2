#!/usr/bin/env python3
"""Fills the English translation of the window's texts into tolescope_en.ts.

Run after lupdate: every French source met in the .ts that this table knows gets its English
text (marked finished); sources it does not know are listed on stderr and left unfinished.
Usage: english.py tolescope_en.ts
"""
import sys
import xml.etree.ElementTree as ET

ENGLISH = {
    # Named in both languages, so that either reader finds it.
    "Langue / Language": "Langue / Language",
    # The drawing area: navigation, picking, measuring.
    "Tout voir": "Fit all",
    "Montre toute la tôle et tous les coups (touche F)": "Show the whole sheet and every hit (key F)",
    "Mesure": "Measure",
    "Mesure entre deux points (ou Maj + glisser sur le dessin)": "Measure between two points (or Shift + drag on the drawing)",
    "Numéro de bloc puis Entrée pour y aller ; Ctrl+Gauche et Ctrl+Droite pour reculer ou avancer":
        "Block number then Enter to go there; Ctrl+Left and Ctrl+Right to step back or forward",
    "Vue": "View",
    "Position et échelle": "Position and scale",
    "Repère de déplacement %1": "Move mark %1",
    "RO %1": "RO %1",
    "Origine": "Origin",
    "%1 %2 x %3": "%1 %2 x %3",
    " à %1°": " at %1°",
    "T%1 ": "T%1 ",
    "bloc %1, ligne %2 : %3": "block %1, line %2: %3",
    "Mesure : %1 mm — dX %2 — dY %3 — angle %4°": "Measure: %1 mm — dX %2 — dY %3 — angle %4°",
    "Aucun coup pour cette ligne": "No hit for this line",
    "1 coup surligné": "1 hit highlighted",
    "%1 coups surlignés": "%1 hits highlighted",
    # The window.
    "Fichier visualisé : ": "Viewed file: ",
    "Mode pas à pas": "Step by step",
    "Valide les modifications du programme dans l'editeur": "Apply the changes made to the program in the editor",
    "Enregistre le programme modifié": "Save the changed program",
    "Valide la modification des données": "Apply the changes to the data",
    "Valide la modification des Outils": "Apply the changes to the tools",
    "Choix affichage": "View",
    "Voir fichiers": "Files",
    "Editer le programme": "Edit the program",
    "Liste des outils": "Tool list",
    "Donnees": "Data",
    "Echelle 1": "Scale 1",
    "X Pos": "X Pos",
    "Coord X du Coin inferieur gauche de la zone du ZOOM": "X of the lower left corner of the zoomed area",
    "Y Pos": "Y Pos",
    "Coord Y du Coin inferieur gauche de la zone du ZOOM": "Y of the lower left corner of the zoomed area",
    "Echelle": "Scale",
    "&Fichier": "&File",
    "Enregistrer format Editeur/dialogue": "Save in the editor/dialog layout",
    "Enregistre au format TRAVEX": "Save in the TRAVEX layout",
    "Imprimer la fiche de programmation": "Print the programming sheet",
    "Quitter": "Quit",
    "&Edition": "&Edit",
    "Chercher": "Find",
    "A Propos": "About",
    "tolescope %1 : visualiseur de programmes pour poinçonneuses AMADA, en C++ et Qt 6.":
        "tolescope %1: program viewer for AMADA punch presses, in C++ and Qt 6.",
    "Ignorer les suivants": "Skip the next ones",
    "Traduction introuvable : %1": "Translation not found: %1",
    "Choisissez un programme dans la liste des fichiers,\nou déposez un fichier ici.":
        "Choose a program in the file list,\nor drop a file here.",
    " Trop long pour l'éditeur : affiché en lecture seule.": " Too long for the editor: shown read-only.",
    # Files and saving.
    "Enregistrer les modifications de %1 ?": "Save the changes to %1?",
    "Enregistrer": "Save",
    "Ne pas enregistrer": "Don't save",
    "Annuler": "Cancel",
    "Ouvrir...": "Open...",
    "Ouvrir un programme": "Open a program",
    "Recharger": "Reload",
    "Fichiers récents": "Recent files",
    "%1 relu depuis le disque": "%1 read again from the disk",
    "%1 : fichier ou dossier introuvable": "%1: no such file or folder",
    "%1 : fichier absent de la liste": "%1: file not in the list",
    "%1 a été supprimé du disque": "%1 was deleted from the disk",
    "%1 a été modifié sur le disque. Le relire et perdre les modifications ?":
        "%1 was changed on the disk. Read it again and lose the changes?",
    "Relire": "Read again",
    "Garder les modifications": "Keep the changes",
    "%1 : fichier introuvable": "%1: no such file",
    "Le fichier %1 existe déjà. Le remplacer ?": "The file %1 already exists. Replace it?",
    "Remplacer": "Replace",
    "Au format TRAVEX, %1 ne garde pas sa table d'outils : relu, il prendra les outils du fichier "
    "TOOLDT de son dossier.\nL'enregistrer au format dialogue ?":
        "In the TRAVEX layout, %1 does not keep its tool table: read again, it will take the tools of "
        "the TOOLDT file of its folder.\nSave it in the dialog layout?",
    "Format dialogue": "Dialog layout",
    "Format TRAVEX quand même": "TRAVEX layout anyway",
    "format TRAVEX": "TRAVEX layout",
    "format dialogue": "dialog layout",
    "%1 enregistré (%2, %3 octets)": "%1 saved (%2, %3 bytes)",
    "Impression impossible : ": "Cannot print: ",
    # The editor's tools.
    "« %1 » introuvable": "\u201c%1\u201d not found",
    "Rechercher :": "Find:",
    "Remplacer par :": "Replace with:",
    "Respecter la casse": "Match case",
    "Suivant": "Next",
    "Tout remplacer": "Replace all",
    "Fermer": "Close",
    "Rechercher": "Find",
    "Aller à la ligne...": "Go to line...",
    "Aller à la ligne": "Go to line",
    "Ligne (1 à %1) :": "Line (1 to %1):",
    "Dessin en cours... (Échap pour annuler)": "Drawing... (Esc to cancel)",
    # The "Contrôle" view.
    " mm": " mm",
    "Marge des pinces :": "Clamp margin:",
    "Ligne": "Line",
    "Constat": "Finding",
    "erreur": "error",
    "avertissement": "warning",
    "Aucun constat": "No finding",
    "… et %1 constats de plus, non affichés (tolescope-cli check les donne tous)":
        "… and %1 more findings, not shown (tolescope-cli check gives them all)",
    "Outil": "Tool",
    "Forme": "Shape",
    "Longueur": "Length",
    "Largeur": "Width",
    "Coups": "Hits",
    "Blocs": "Blocks",
    "Coups grignotés": "Nibbling hits",
    "Longueur grignotée": "Nibbled length",
    "Coups hors limites": "Hits outside the limits",
    "Changements d'outil": "Tool changes",
    "Déplacements G25/G27": "G25/G27 moves",
    "Distance des déplacements": "Move distance",
    "Lignes": "Lines",
    "%1 : %2": "%1: %2",
    "Contrôle": "Check",
    "Ligne %1 : %2": "Line %1: %2",
    # The engine's texts.
    "Dessin annulé : ce qui était dessiné est gardé": "Drawing cancelled: what was drawn is kept",
    "Programme interrompu : trop de blocs exécutés": "Program stopped: too many blocks run",
    "Programme interrompu : trop de coups": "Program stopped: too many hits",
    "Programme interrompu : dessin trop long": "Program stopped: drawing too long",
    "Programme trop long : plus de 10 000 000 lignes": "Program too long: more than 10,000,000 lines",
    "Il faut un outil Rond pour cette operation": "This operation needs a round tool",
    "Deplacement impossible, reduisez sa valeur": "Move impossible, reduce its value",
    "Le signe de P et Q doit être identique": "P and Q must have the same sign",
    "aucune ligne G50 : le programme n'a pas de fin": "no G50 line: the program has no end",
    "aucune ligne G92 : le programme n'a pas de début": "no G92 line: the program has no start",
    "le fichier des outils n'est pas un programme": "the tool data file is not a program",
    "impossible d'écrire dans le dossier ": "cannot write in the folder ",
    "ce n'est pas un fichier ordinaire": "not a regular file",
    "caractère inconnu à la ligne ": "unknown character on line ",
    "Longueur de coupe trop faible": "Cut length too small",
    "Largeur de coupe trop faible": "Cut width too small",
    "Outil courant sans dimensions": "Current tool without dimensions",
    "Nom de fichier de sortie vide": "Empty output file name",
    "Angle d'index incorrect": "Wrong index angle",
    "Le programme comprend ": "The program has ",
    "Outil inexistant : T": "No such tool: T",
    "Caractère inconnu :": "Unknown character:",
    "fichier des outils ": "tool data file ",
    " non reconnue : ": " not recognised: ",
    " lignes et ": " lines and ",
    " octets.": " bytes.",
    "Nom programme :": "Program name:",
    "Matière       :": "Material:",
    "Epaisseur     :": "Thickness:",
    "Longueur tôle :": "Sheet length:",
    "Largeur tôle  :": "Sheet width:",
    "Pos pince 1   :": "Clamp 1 pos:",
    "Pos pince 2   :": "Clamp 2 pos:",
    "Utilise": "Used",
    "Long.": "Len.",
    "Larg.": "Wid.",
    "Ligne ": "Line ",
    "Type": "Type",
    "Angle": "Angle",
}

PLURALS = {
    "%n remplacement(s)": ("%n replacement", "%n replacements"),
}


def main(path):
    tree = ET.parse(path)
    unknown = []
    for message in tree.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        if source in PLURALS:
            translation.attrib.pop("type", None)
            translation.text = None
            for child in list(translation):
                translation.remove(child)
            for form in PLURALS[source]:
                ET.SubElement(translation, "numerusform").text = form
        elif source in ENGLISH:
            translation.attrib.pop("type", None)
            translation.text = ENGLISH[source]
        elif translation.attrib.get("type") == "vanished" or translation.attrib.get("type") == "obsolete":
            continue
        elif not translation.text:
            unknown.append(source)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    for source in unknown:
        print("not translated:", repr(source), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
