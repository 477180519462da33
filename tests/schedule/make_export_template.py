#!/usr/bin/env python3
"""Writes the schedule export's template workbook (resources/Export.xlsx): a title row and the
column headings of the six exported columns on the first sheet."""
import sys
from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

out = sys.argv[1] if len(sys.argv) > 1 else "resources/Export.xlsx"
wb = Workbook()
ws = wb.active
ws.title = "Schedule"
ws["A1"] = "Project Schedule"
ws["A1"].font = Font(bold=True, size=14)
ws.merge_cells("A1:F1")
thin = Side(style="thin")
for col, (head, width) in enumerate(
        [("Activity", 45), ("Duration", 10), ("Start Date", 12), ("End Date", 12),
         ("Predecessor", 13), ("Resources", 18)], start=1):
    cell = ws.cell(row=2, column=col, value=head)
    cell.font = Font(bold=True)
    cell.fill = PatternFill("solid", fgColor="DDE6F0")
    cell.border = Border(top=thin, bottom=thin, left=thin, right=thin)
    cell.alignment = Alignment(horizontal="center")
    ws.column_dimensions[cell.column_letter].width = width
ws.freeze_panes = "A3"
wb.save(out)
