// The editor view, the validation of the edited program and the step-by-step mode.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

#include "files/cp1252.h"
#include "files/decoder.h"
#include "interpreter/interpreter.h"
#include "ui/editor_text.h"
#include "ui/engine_texts.h"
#include "ui/long_work.h"
#include "ui/perfoview.h"
#include "ui/program_lines_view.h"
#include "ui/widget_lists.h"

namespace tolescope {

namespace {

QString ToScreen(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// The editor's lines as the program's bytes.
std::vector<std::string> EditorLines(const QPlainTextEdit& editor) {
    const std::string text = Utf8ToCp1252(editor.toPlainText().toStdString());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text, start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void Tperfoview::FillEditor() {
    const LineSpan lines = session.Program.ProgramLines();
    // Past kLargestEditedProgram lines, or with a line longer than kLongestEditedLine, the
    // editor would freeze the window for seconds to minutes: the lines are shown read-only
    // instead, and cannot be validated.
    const bool readOnly = !FitsTheEditor(lines);
    ProgramLinesView& cover = ProgramLinesViewOf(*editeur);
    cover.ShowLines(readOnly ? &session.Program : nullptr);
    cover.setVisible(readOnly);
    editeur->setReadOnly(readOnly);
    Bt_valide_prog->setEnabled(!readOnly);
    QString summary = EngineText(Cp1252ToUtf8(ProgramSummary(lines)));
    if (readOnly) {
        editeur->clear();
        cover.raise();
        summary += tr(" Trop long pour l'éditeur : affiché en lecture seule.");
    } else {
        // One text for the whole program: the editor lays it out once.
        editeur->setPlainText(ToScreen(NumberedProgramText(lines)));
    }
    editeur->document()->setModified(false);
    document_.EditorFilledAt = document_.LoadCount;
    Lb_lignes_prog->setText(summary);
    Lb_lignes_prog->adjustSize();
}

void Tperfoview::rb_edClick() {
    imprime_fiche->setEnabled(true);
    EnregistrerformatEditeurdialogue1->setEnabled(true);
    EnregistreauformatTRAVEX1->setEnabled(true);
    HideAll({grille_modif_donnees, grille_outils, bt_modif_outils, FileListBox1, DirectoryListBox1, DriveComboBox1,
             bt_valide_donnees, prgm_select});
    ShowAll({editeur, EdFichierSortie, save_prog, Bt_valide_prog, modepasapas, UpDown3, ed_ligne_prog, Label1});
    EdFichierSortie->setText(prgm_select->text());
    // Text typed and not validated stays until the program changes: leaving the view and
    // coming back must not lose it.
    const bool typed = editeur->document()->isModified() && document_.EditorFilledAt == document_.LoadCount;
    if (!typed) FillEditor();
    Lb_lignes_prog->show();
}

void Tperfoview::Bt_valide_progClick() {
    // A program shown read-only is not in the editor: validating would replace it by nothing.
    if (editeur->isReadOnly()) return;
    RunGuarded([this] {
        Timer1Stop();
        DropSetAsideDrawing(session);
        ProgramData& program = session.Program;
        program.ClearProgramLines();
        std::string lastToolWord = "T0";
        ReplaceProgramLines(program, CleanEditedLines(EditorLines(*editeur), lastToolWord));
        program.LastToolWord = lastToolWord;
        FillEditor();
        DecodeBlocks(program, session);
        RunRedrawProgram();
        Timer1Start();
    });
}

void Tperfoview::UpDown3Click() {
    RunGuarded([this] {
        Timer1Stop();
        const auto blocks = static_cast<std::int32_t>(session.Program.DecodedProgram.size());
        UpDown3->SetMax(blocks - 1);
        if (blocks == 0) {
            Timer1Start();
            return;
        }
        const std::int32_t p = std::clamp(UpDown3->Position(), 0, blocks - 1);
        ed_ligne_prog->setText(ToScreen(StepLine(session.Program, p)));
        // Every step draws from the first block again, on a reset state; the list holds what
        // the picture shows, the full drawing kept aside for the next view change.
        SetPickIndexAside();
        StartStepDrawing(session);
        DrawingChanged();
        LongWorkScope watched(*long_work_);
        DrawProgramUpTo(session, p);
        Timer1Start();
        HighlightBlock(p);
    });
}

}  // namespace tolescope
