-- The Dunmere bank's collection case Ε-302/2026: the call to the guarantor
-- carries the bank's contact block in its remarks, with the next contact
-- agreed ten days from today, so that a script can read it back and send it.
update T_ENERG set EN_MEMO = EN_MEMO || ascii_char(13)
    || '<NEXT_DATE>' || lpad(cast(extract(day from current_date + 10) as varchar(2)), 2, '0')
    || '.' || lpad(cast(extract(month from current_date + 10) as varchar(2)), 2, '0')
    || '.' || cast(extract(year from current_date + 10) as varchar(4)) || '</NEXT_DATE>' || ascii_char(13)
    || '<SXOLIA>Θα επανέλθει μετά την καταβολή της σύνταξης για ρύθμιση σε δόσεις</SXOLIA>'
  where EN_YPOTH = (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026') and EN_CATEG = 1007
    and EN_MEMO = 'Τηλεφωνική επικοινωνία με τον εγγυητή';
