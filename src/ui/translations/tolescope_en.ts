<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>moteur</name>
    <message>
        <location filename="../engine_texts.cpp" line="16" />
        <source>Dessin annulé : ce qui était dessiné est gardé</source>
        <translation>Drawing cancelled: what was drawn is kept</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="17" />
        <source>Programme interrompu : trop de blocs exécutés</source>
        <translation>Program stopped: too many blocks run</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="18" />
        <source>Programme interrompu : trop de coups</source>
        <translation>Program stopped: too many hits</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="19" />
        <source>Programme interrompu : dessin trop long</source>
        <translation>Program stopped: drawing too long</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="20" />
        <source>Programme trop long : plus de 10 000 000 lignes</source>
        <translation>Program too long: more than 10,000,000 lines</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="23" />
        <source>Il faut un outil Rond pour cette operation</source>
        <translation>This operation needs a round tool</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="24" />
        <source>Deplacement impossible, reduisez sa valeur</source>
        <translation>Move impossible, reduce its value</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="25" />
        <source>Le signe de P et Q doit être identique</source>
        <translation>P and Q must have the same sign</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="26" />
        <source>aucune ligne G50 : le programme n'a pas de fin</source>
        <translation>no G50 line: the program has no end</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="27" />
        <source>aucune ligne G92 : le programme n'a pas de début</source>
        <translation>no G92 line: the program has no start</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="28" />
        <source>le fichier des outils n'est pas un programme</source>
        <translation>the tool data file is not a program</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="29" />
        <source>impossible d'écrire dans le dossier </source>
        <translation>cannot write in the folder </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="30" />
        <source>ce n'est pas un fichier ordinaire</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="31" />
        <source>caractère inconnu à la ligne </source>
        <translation>unknown character on line </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="32" />
        <source>Longueur de coupe trop faible</source>
        <translation>Cut length too small</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="33" />
        <source>Largeur de coupe trop faible</source>
        <translation>Cut width too small</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="34" />
        <source>Outil courant sans dimensions</source>
        <translation>Current tool without dimensions</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="35" />
        <source>Nom de fichier de sortie vide</source>
        <translation>Empty output file name</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="36" />
        <source>Angle d'index incorrect</source>
        <translation>Wrong index angle</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="37" />
        <source>Le programme comprend </source>
        <translation>The program has </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="39" />
        <source>Outil inexistant : T</source>
        <translation>No such tool: T</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="40" />
        <source>Caractère inconnu :</source>
        <translation>Unknown character:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="41" />
        <source>fichier des outils </source>
        <translation>tool data file </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="42" />
        <source> non reconnue : </source>
        <translation> not recognised: </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="43" />
        <source> lignes et </source>
        <translation> lines and </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="44" />
        <source> octets.</source>
        <translation> bytes.</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="45" />
        <source>Nom programme :</source>
        <translation>Program name:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="46" />
        <source>Matière       :</source>
        <translation>Material:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="47" />
        <source>Epaisseur     :</source>
        <translation>Thickness:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="48" />
        <source>Longueur tôle :</source>
        <translation>Sheet length:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="49" />
        <source>Largeur tôle  :</source>
        <translation>Sheet width:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="50" />
        <source>Pos pince 1   :</source>
        <translation>Clamp 1 pos:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="51" />
        <source>Pos pince 2   :</source>
        <translation>Clamp 2 pos:</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="52" />
        <source>Utilise</source>
        <translation>Used</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="53" />
        <source>Long.</source>
        <translation>Len.</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="54" />
        <source>Larg.</source>
        <translation>Wid.</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="55" />
        <source>Ligne </source>
        <translation>Line </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="15" />
        <source>Début du programme dans l'en-tête, ligne </source>
        <translation>Program start inside the header, line </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="21" />
        <source>Coup hors des limites de travail</source>
        <translation>Hit outside the working limits</translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="22" />
        <source>Coup dans la zone de la pince </source>
        <translation>Hit in the zone of clamp </translation>
    </message>
    <message>
        <location filename="../engine_texts.cpp" line="38" />
        <source>Coup hors de la tôle</source>
        <translation>Hit off the sheet</translation>
    </message>
</context>
<context>
    <name>tolescope::ControlView</name>
    <message>
        <location filename="../control_view.cpp" line="45" />
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="48" />
        <source>Marge des pinces :</source>
        <translation>Clamp margin:</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="53" />
        <source>Ligne</source>
        <translation>Line</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="53" />
        <source>Constat</source>
        <translation>Finding</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="90" />
        <source>erreur</source>
        <translation>error</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="90" />
        <source>avertissement</source>
        <translation>warning</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="103" />
        <source>Aucun constat</source>
        <translation>No finding</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="108" />
        <source>… et %1 constats de plus, non affichés (tolescope-cli check les donne tous)</source>
        <translation>… and %1 more findings, not shown (tolescope-cli check gives them all)</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="115" />
        <source>Outil</source>
        <translation>Tool</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="115" />
        <source>Forme</source>
        <translation>Shape</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="115" />
        <source>Longueur</source>
        <translation>Length</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="115" />
        <source>Largeur</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="115" />
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="116" />
        <location filename="../control_view.cpp" line="122" />
        <source>Coups</source>
        <translation>Hits</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="116" />
        <location filename="../control_view.cpp" line="127" />
        <source>Blocs</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="116" />
        <source>Coups grignotés</source>
        <translation>Nibbling hits</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="116" />
        <source>Longueur grignotée</source>
        <translation>Nibbled length</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="123" />
        <source>Coups hors limites</source>
        <translation>Hits outside the limits</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="124" />
        <source>Changements d'outil</source>
        <translation>Tool changes</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="125" />
        <source>Déplacements G25/G27</source>
        <translation>G25/G27 moves</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="126" />
        <source>Distance des déplacements</source>
        <translation>Move distance</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="128" />
        <source>Lignes</source>
        <translation>Lines</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="149" />
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../control_view.cpp" line="98" />
        <source>Centre du coup : X %1 Y %2</source>
        <translation>Hit centre: X %1 Y %2</translation>
    </message>
</context>
<context>
    <name>tolescope::FindReplaceDialog</name>
    <message>
        <location filename="../find_dialog.cpp" line="42" />
        <location filename="../find_dialog.cpp" line="79" />
        <source>« %1 » introuvable</source>
        <translation>“%1” not found</translation>
    </message>
    <message numerus="yes">
        <location filename="../find_dialog.cpp" line="46" />
        <source>%n remplacement(s)</source>
        <translation><numerusform>%n replacement</numerusform><numerusform>%n replacements</numerusform></translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="53" />
        <source>Rechercher :</source>
        <translation>Find:</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="54" />
        <source>Remplacer par :</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="55" />
        <source>Respecter la casse</source>
        <translation>Match case</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="56" />
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="57" />
        <location filename="../find_dialog.cpp" line="63" />
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="58" />
        <source>Tout remplacer</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="59" />
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../find_dialog.cpp" line="63" />
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>tolescope::LongWork</name>
    <message>
        <location filename="../long_work.cpp" line="67" />
        <source>Dessin en cours... (Échap pour annuler)</source>
        <translation>Drawing... (Esc to cancel)</translation>
    </message>
</context>
<context>
    <name>tolescope::Tperfoview</name>
    <message>
        <location filename="../perfoview.cpp" line="162" />
        <source>tolescope %1 : visualiseur de programmes pour poinçonneuses AMADA, en C++ et Qt 6.</source>
        <translation>tolescope %1: program viewer for AMADA punch presses, in C++ and Qt 6.</translation>
    </message>
    <message>
        <location filename="../perfoview.cpp" line="225" />
        <source>Ignorer les suivants</source>
        <translation>Skip the next ones</translation>
    </message>
    <message>
        <location filename="../perfoview_changes.cpp" line="18" />
        <source>VISUALISEUR  DE PROGRAMMES  AMADA</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../perfoview_changes.cpp" line="59" />
        <source>Enregistrer les modifications de %1 ?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <location filename="../perfoview_changes.cpp" line="60" />
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../perfoview_changes.cpp" line="60" />
        <source>Ne pas enregistrer</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <location filename="../perfoview_changes.cpp" line="60" />
        <location filename="../perfoview_save.cpp" line="54" />
        <location filename="../perfoview_save.cpp" line="69" />
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../perfoview_editor.cpp" line="55" />
        <source> Trop long pour l'éditeur : affiché en lecture seule.</source>
        <translation> Too long for the editor: shown read-only.</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="86" />
        <location filename="../perfoview_texts.cpp" line="91" />
        <source>Ouvrir...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="39" />
        <location filename="../perfoview_texts.cpp" line="96" />
        <source>Exporter...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="52" />
        <source>Exporter le dessin</source>
        <translation>Export the drawing</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="46" />
        <source>Dessin SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="47" />
        <source>Dessin DXF (*.dxf)</source>
        <translation>DXF drawing (*.dxf)</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="48" />
        <source>Vue PNG (*.png)</source>
        <translation>PNG of the view (*.png)</translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="68" />
        <location filename="../perfoview_export.cpp" line="77" />
        <source>Export impossible : </source>
        <translation>Cannot export: </translation>
    </message>
    <message>
        <location filename="../perfoview_export.cpp" line="77" />
        <source> : choisissez un nom en .svg, .dxf ou .png</source>
        <translation>: choose a name ending in .svg, .dxf or .png</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="90" />
        <source>Ouvrir un programme</source>
        <translation>Open a program</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="93" />
        <location filename="../perfoview_texts.cpp" line="93" />
        <source>Recharger</source>
        <translation>Reload</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="97" />
        <location filename="../perfoview_texts.cpp" line="92" />
        <source>Fichiers récents</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="199" />
        <source>%1 relu depuis le disque</source>
        <translation>%1 read again from the disk</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="205" />
        <source>%1 : fichier ou dossier introuvable</source>
        <translation>%1: no such file or folder</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="220" />
        <source>%1 : fichier absent de la liste</source>
        <translation>%1: file not in the list</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="255" />
        <source>%1 a été supprimé du disque</source>
        <translation>%1 was deleted from the disk</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="260" />
        <source>%1 a été modifié sur le disque. Le relire et perdre les modifications ?</source>
        <translation>%1 was changed on the disk. Read it again and lose the changes?</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="262" />
        <source>Relire</source>
        <translation>Read again</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="262" />
        <source>Garder les modifications</source>
        <translation>Keep the changes</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="286" />
        <source>%1 : fichier introuvable</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <location filename="../perfoview_open.cpp" line="299" />
        <source>Choisissez un programme dans la liste des fichiers,
ou déposez un fichier ici.</source>
        <translation>Choose a program in the file list,
or drop a file here.</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="53" />
        <source>Le fichier %1 existe déjà. Le remplacer ?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="54" />
        <location filename="../perfoview_texts.cpp" line="102" />
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="66" />
        <source>Au format TRAVEX, %1 ne garde pas sa table d'outils : relu, il prendra les outils du fichier TOOLDT de son dossier.
L'enregistrer au format dialogue ?</source>
        <translation>In the TRAVEX layout, %1 does not keep its tool table: read again, it will take the tools of the TOOLDT file of its folder.
Save it in the dialog layout?</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="69" />
        <source>Format dialogue</source>
        <translation>Dialog layout</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="69" />
        <source>Format TRAVEX quand même</source>
        <translation>TRAVEX layout anyway</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="89" />
        <source>format TRAVEX</source>
        <translation>TRAVEX layout</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="89" />
        <source>format dialogue</source>
        <translation>dialog layout</translation>
    </message>
    <message>
        <location filename="../perfoview_save.cpp" line="91" />
        <source>%1 enregistré (%2, %3 octets)</source>
        <translation>%1 saved (%2, %3 bytes)</translation>
    </message>
    <message>
        <location filename="../perfoview_search.cpp" line="25" />
        <location filename="../perfoview_texts.cpp" line="101" />
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../perfoview_search.cpp" line="28" />
        <location filename="../perfoview_texts.cpp" line="103" />
        <source>Aller à la ligne...</source>
        <translation>Go to line...</translation>
    </message>
    <message>
        <location filename="../perfoview_search.cpp" line="79" />
        <source>Aller à la ligne</source>
        <translation>Go to line</translation>
    </message>
    <message>
        <location filename="../perfoview_search.cpp" line="80" />
        <source>Ligne (1 à %1) :</source>
        <translation>Line (1 to %1):</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="57" />
        <source>Traduction introuvable : %1</source>
        <translation>Translation not found: %1</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="166" />
        <location filename="../perfoview_texts.cpp" line="70" />
        <source>Fichier visualisé : </source>
        <translation>Viewed file: </translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="195" />
        <location filename="../perfoview_texts.cpp" line="71" />
        <source>Mode pas à pas</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="198" />
        <location filename="../perfoview_texts.cpp" line="72" />
        <source>Valide les modifications du programme dans l'editeur</source>
        <translation>Apply the changes made to the program in the editor</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="201" />
        <location filename="../perfoview_texts.cpp" line="73" />
        <source>Enregistre le programme modifié</source>
        <translation>Save the changed program</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="203" />
        <location filename="../perfoview_texts.cpp" line="74" />
        <source>Valide la modification des données</source>
        <translation>Apply the changes to the data</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="205" />
        <location filename="../perfoview_texts.cpp" line="75" />
        <source>Valide la modification des Outils</source>
        <translation>Apply the changes to the tools</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="211" />
        <location filename="../perfoview_texts.cpp" line="76" />
        <source>Choix affichage</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="212" />
        <location filename="../perfoview_texts.cpp" line="77" />
        <source>Voir fichiers</source>
        <translation>Files</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="214" />
        <location filename="../perfoview_texts.cpp" line="78" />
        <source>Editer le programme</source>
        <translation>Edit the program</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="216" />
        <location filename="../perfoview_texts.cpp" line="79" />
        <source>Liste des outils</source>
        <translation>Tool list</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="218" />
        <location filename="../perfoview_texts.cpp" line="80" />
        <source>Donnees</source>
        <translation>Data</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="268" />
        <location filename="../perfoview_texts.cpp" line="82" />
        <source>Echelle 1</source>
        <translation>Scale 1</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="272" />
        <location filename="../perfoview_texts.cpp" line="83" />
        <source>X Pos</source>
        <translation>X Pos</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="273" />
        <location filename="../perfoview_texts.cpp" line="84" />
        <source>Coord X du Coin inferieur gauche de la zone du ZOOM</source>
        <translation>X of the lower left corner of the zoomed area</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="279" />
        <location filename="../perfoview_texts.cpp" line="85" />
        <source>Y Pos</source>
        <translation>Y Pos</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="280" />
        <location filename="../perfoview_texts.cpp" line="86" />
        <source>Coord Y du Coin inferieur gauche de la zone du ZOOM</source>
        <translation>Y of the lower left corner of the zoomed area</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="286" />
        <location filename="../perfoview_texts.cpp" line="87" />
        <source>Echelle</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="353" />
        <source>Tout voir</source>
        <translation>Fit all</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="354" />
        <source>Montre toute la tôle et tous les coups (touche F)</source>
        <translation>Show the whole sheet and every hit (key F)</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="355" />
        <source>Mesure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="356" />
        <source>Mesure entre deux points (ou Maj + glisser sur le dessin)</source>
        <translation>Measure between two points (or Shift + drag on the drawing)</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="358" />
        <source>Numéro de bloc puis Entrée pour y aller ; Ctrl+Gauche et Ctrl+Droite pour reculer ou avancer</source>
        <translation>Block number then Enter to go there; Ctrl+Left and Ctrl+Right to step back or forward</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="359" />
        <source>Vue</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../perfoview_layout.cpp" line="360" />
        <source>Position et échelle</source>
        <translation>Position and scale</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="39" />
        <source>Langue / Language</source>
        <translation>Langue / Language</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="90" />
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="94" />
        <source>Enregistrer format Editeur/dialogue</source>
        <translation>Save in the editor/dialog layout</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="95" />
        <source>Enregistre au format TRAVEX</source>
        <translation>Save in the TRAVEX layout</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="97" />
        <source>Imprimer la fiche de programmation</source>
        <translation>Print the programming sheet</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="98" />
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="99" />
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="100" />
        <source>Chercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../perfoview_texts.cpp" line="104" />
        <source>A Propos</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../perfoview_control.cpp" line="40" />
        <location filename="../perfoview_texts.cpp" line="81" />
        <source>Contrôle</source>
        <translation>Check</translation>
    </message>
    <message>
        <location filename="../perfoview_control.cpp" line="109" />
        <source>Ligne %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <location filename="../perfoview_control.cpp" line="114" />
        <source>Ligne %1 : %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <location filename="../perfoview_print.cpp" line="52" />
        <location filename="../perfoview_print.cpp" line="77" />
        <source>Impression impossible : </source>
        <translation>Cannot print: </translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="23" />
        <source>Repère de déplacement %1</source>
        <translation>Move mark %1</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="24" />
        <source>RO %1</source>
        <translation>RO %1</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="25" />
        <source>Origine</source>
        <translation>Origin</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="29" />
        <source>%1 %2 x %3</source>
        <translation>%1 %2 x %3</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="30" />
        <source> à %1°</source>
        <translation> at %1°</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="52" />
        <source>T%1 </source>
        <translation>T%1 </translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="59" />
        <source>bloc %1, ligne %2 : %3</source>
        <translation>block %1, line %2: %3</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="72" />
        <source>Mesure : %1 mm — dX %2 — dY %3 — angle %4°</source>
        <translation>Measure: %1 mm — dX %2 — dY %3 — angle %4°</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="78" />
        <source>Aucun coup pour cette ligne</source>
        <translation>No hit for this line</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="79" />
        <source>1 coup surligné</source>
        <translation>1 hit highlighted</translation>
    </message>
    <message>
        <location filename="../hit_description.cpp" line="80" />
        <source>%1 coups surlignés</source>
        <translation>%1 hits highlighted</translation>
    </message>
</context>
</TS>