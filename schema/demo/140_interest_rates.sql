-- The statutory rates of the demo office: default interest (kind 1) from
-- 2019, changing every January and July from 2022 on, and the legal
-- interest (kind 2) that the interest worksheet reads.
insert into Tokoi (kind, hmer, posos) values (1, '2019-01-01', 8.0000);
insert into Tokoi (kind, hmer, posos) values (1, '2022-01-01', 8.0000);
insert into Tokoi (kind, hmer, posos) values (1, '2022-07-01', 8.5000);
insert into Tokoi (kind, hmer, posos) values (1, '2023-01-01', 10.5000);
insert into Tokoi (kind, hmer, posos) values (1, '2023-07-01', 12.0000);
insert into Tokoi (kind, hmer, posos) values (1, '2024-01-01', 12.5000);
insert into Tokoi (kind, hmer, posos) values (1, '2024-07-01', 12.2500);
insert into Tokoi (kind, hmer, posos) values (1, '2025-01-01', 11.1500);
insert into Tokoi (kind, hmer, posos) values (1, '2025-07-01', 10.1500);
insert into Tokoi (kind, hmer, posos) values (1, '2026-01-01', 10.0000);
insert into Tokoi (kind, hmer, posos) values (1, '2026-07-01', 9.7500);
insert into Tokoi (kind, hmer, posos) values (2, '2019-01-01', 6.0000);
insert into Tokoi (kind, hmer, posos) values (2, '2023-07-01', 8.5000);
insert into Tokoi (kind, hmer, posos) values (2, '2025-07-01', 6.1500);
